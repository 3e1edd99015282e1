/*
 * Answers dotted look-ups from one JSON tree shared by the process. String and Bool go through
 * Find, which loads the file on first use and descends one key at a time; a value of another type
 * counts as missing.
 */
#include "platform/services/ProductConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/Resources.h"

namespace sky {
namespace {

// The file as read: one per process, read on the first look-up (or by Reload).
struct Config {
  nlohmann::json values;
  bool read = false;
};
Config& TheConfig() {
  static Config config;
  return config;
}

const nlohmann::json* Find(std::string_view path) {
  if (!TheConfig().read) ProductConfig::Reload();
  const nlohmann::json* node = &TheConfig().values;
  while (!path.empty()) {
    const size_t dot = path.find('.');
    const std::string key(path.substr(0, dot));
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
    // For "ads.testMode" the first pass enters "ads" and leaves "testMode"; the second finds no
    // dot, takes the rest as its key and empties the path, ending the loop.
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return node;
}

}  // namespace

void ProductConfig::Reload(const std::string& file) {
  const std::string path = file.empty() ? Resources::Path("product.json") : file;
  Config& config = TheConfig();
  // Set before parsing, so a missing file is tried and logged once, not at every look-up.
  config.read = true;
  config.values = nlohmann::json::object();
  std::ifstream in(path);
  // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (!in.is_open() || parsed.is_discarded() || !parsed.is_object()) {
    Log::Warn("product configuration " + path + " is missing or not a JSON object: every id is empty");
    return;
  }
  config.values = std::move(parsed);
}

std::string ProductConfig::String(std::string_view path, std::string_view fallback) {
  const nlohmann::json* v = Find(path);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

bool ProductConfig::Bool(std::string_view path, bool fallback) {
  const nlohmann::json* v = Find(path);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace sky
