#pragma once
// ProductConfig: the product's configuration of the outside services, read once from the data
// asset assets/product.json (store and advertising ids, leaderboard and achievement ids, social
// links, the privacy policy address). Values are found by their dotted path:
//
//   ProductConfig::String("ads.androidGameId")        // "" when missing
//   ProductConfig::Bool("ads.testMode")               // false when missing
//
// A missing or unreadable file logs one line and answers every look-up with its default.
//
// It is global because it is the product's own data, the same for every engine of the process:
// it is read on the first look-up and stays valid until the process ends; only Reload (tests
// of other files) replaces it, and a test that does so reloads the asset when it is done.
#include <string>
#include <string_view>

namespace sky {

class ProductConfig {
 public:
  static std::string String(std::string_view path, std::string_view fallback = "");
  static bool Bool(std::string_view path, bool fallback = false);
  // Reads the file again from `file` (tests; "" is the asset under the asset root).
  static void Reload(const std::string& file = "");
};

}  // namespace sky
