// The characters data asset: the shipped file, and files whose prices cannot be trusted.
#include "scenes/CharacterAssets.h"

#include <gtest/gtest.h>

#include "FileText.h"
#include "platform/core/Log.h"
#include "platform/render/Resources.h"

namespace {

// Checks which characters the parser keeps and at what price, by reducing each parsed list to its
// names in file order. One test reads the real data file; the other builds two-character JSON
// around one price.
std::vector<std::string> Names(const std::vector<CharacterData>& characters) {
  std::vector<std::string> names;
  for (const CharacterData& c : characters) names.push_back(c.SkinName);
  return names;
}

TEST(CharacterAssetsTest, TheShippedFileOffersEveryCharacterAtItsPrice) {
  const auto characters = CharacterAssets::Parse(ReadFile(sky::Resources::Path("characters.json")), "characters.json");
  // An assert, since the indexing below needs all six entries.
  ASSERT_EQ(Names(characters), (std::vector<std::string>{"knight", "viking", "ninja", "wizard", "pirate", "robot"}));
  EXPECT_EQ(characters[0].Price, 0);
  EXPECT_EQ(characters[5].Price, 1200);
}

TEST(CharacterAssetsTest, APriceThatIsNotAWholeNumberInRangeLeavesTheKnightAlone) {
  sky::Log::SetEcho(false);
  const auto file = [](const std::string& price) {
    return R"({"characters": [{"name": "knight", "price": 0}, {"name": "viking", "price": )" + price + "}]}";
  };
  EXPECT_EQ(CharacterAssets::Parse(file("150.0"), "t")[1].Price, 150);  // a whole number written as a float
  // 2147483648 is one past the largest 32-bit int, and 18446744073709551615 is the largest
  // unsigned 64-bit value, which would turn into -1 if narrowed to int.
  for (const char* price : {"1e10", "-1e10", "2147483648", "18446744073709551615", "2.5", "-1", "\"150\"", "null",
                            "[150]"}) {
    SCOPED_TRACE(price);
    const auto characters = CharacterAssets::Parse(file(price), "t");
    EXPECT_EQ(Names(characters), std::vector<std::string>{"knight"});
    EXPECT_EQ(characters[0].Price, 0);
  }
  // Only the latest log line is looked at, so this covers the last price, "[150]".
  EXPECT_NE(sky::Log::Last().find("must be a whole number"), std::string::npos) << sky::Log::Last();
  sky::Log::SetEcho(true);
}

}  // namespace
