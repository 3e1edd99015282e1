// The product configuration (assets/product.json), read from a file as the game reads it:
// any bytes give answers to every look-up the services make, never a crash.
#include "platform/services/ProductConfig.h"

#include <fstream>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  static const std::string file = fuzz::ScratchDir() + "/product.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  sky::ProductConfig::Reload(file);
  // Paths of every depth, as the services ask them, and some that cannot be there.
  for (const char* path : {"store.goldpack1", "ads.androidGameId", "ads.testMode", "leaderboards.ios",
                           "achievements.android.1", "social.facebook", "privacyPolicy", "", ".", "a..b",
                           "ads.testMode.deeper"}) {
    (void)sky::ProductConfig::String(path, "fallback");
    (void)sky::ProductConfig::Bool(path, true);
  }
  fuzz::Check(sky::ProductConfig::String("no.such.key", "fallback") == "fallback", "a missing key gives the fallback");
  return 0;
}
