// A theme file (assets/Themes/*.json): any text gives a theme or the reason it is not one.
#include "FuzzSupport.h"
#include "platform/render/Resources.h"
#include "scenes/SceneryThemes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  std::string error;
  const std::optional<Theme> theme = scenery::ParseTheme(fuzz::Text(data, size), &error);
  if (!theme) {
    fuzz::Check(!error.empty(), "a refused theme says why");
  } else {
    for (std::size_t i = 1; i < theme->sky.stops.size(); ++i)
      fuzz::Check(theme->sky.stops[i - 1].height <= theme->sky.stops[i].height, "sky stops rise");
    for (const ThemeObject& o : theme->ThemeObjects) fuzz::Check(bool(o.Sprite), "every slot kept has its art");
  }
  // Every sprite path the fuzzer makes up is cached (as missing): keep the cache small.
  static int calls = 0;
  if (++calls % 4096 == 0) sky::Resources::ClearCache();
  return 0;
}
