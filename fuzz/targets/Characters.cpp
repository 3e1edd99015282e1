// The characters data asset (assets/characters.json): any text gives a shop that is never
// empty and asks no negative price.
#include "FuzzSupport.h"
#include "platform/render/Resources.h"
#include "scenes/CharacterAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  const std::vector<CharacterData> characters = CharacterAssets::Parse(std::string(fuzz::Text(data, size)), "fuzz");
  fuzz::Check(!characters.empty(), "the shop is never empty");
  for (const CharacterData& c : characters) fuzz::Check(c.Price >= 0, "no negative price");
  static int calls = 0;
  if (++calls % 4096 == 0) sky::Resources::ClearCache();
  return 0;
}
