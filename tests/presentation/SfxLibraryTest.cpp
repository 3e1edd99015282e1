/*
 * Checks synthesised clips by measurement instead of against stored recordings. Each test makes
 * clips by name and reduces them to a few numbers, such as crossing rate, irregularity, peak or
 * bass share. Pitch movement is tested by comparing slices of one clip with each other, so most
 * limits are ratios or broad bounds that leave room to retune a sound.
 */
#include "presentation/SfxLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SfxMeasure.h"

namespace sky {
namespace {
using namespace sfxmeasure;

// Dominant frequency of each of `parts` equal slices of the clip.
std::vector<double> SliceHz(const std::vector<float>& s, size_t parts) {
  std::vector<double> hz;
  // Multiplying before dividing makes the slices meet without gaps and the last one end at the
  // clip's end: 1000 samples in 3 parts split at 333 and 666.
  for (size_t q = 0; q < parts; ++q) hz.push_back(CrossingHz(s, s.size() * q / parts, s.size() * (q + 1) / parts));
  return hz;
}

TEST(SfxLibraryTest, KnowsEveryNameTheGamePlays) {
  const std::vector<std::string> expected = {"coinSound", "buttStomp", "whoosh", "cannon", "rocket",
                                             "jump", "punch", "enterCannon", "death", "buttonClick",
                                             "poof", "swim", "crunch", "footStep", "musicMenu", "musicRun"};
  std::vector<std::string> names = SfxLibrary::Names();
  std::vector<std::string> sortedExpected = expected;
  // Both lists are sorted, so order is free, but a missing, extra or duplicate name still fails.
  std::sort(names.begin(), names.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(names, sortedExpected);
}

TEST(SfxLibraryTest, EveryEffectIsShortLoudEnoughClickFreeAndRepeatable) {
  size_t longestEffect = 0;
  std::string longestName;
  for (const std::string& name : SfxLibrary::Names()) {
    if (name.starts_with("music")) continue;  // the loops: SfxMusicTest
    SCOPED_TRACE(name);
    const std::vector<float> clip = SfxLibrary::Make(name);
    ASSERT_FALSE(clip.empty());
    EXPECT_GE(clip.size(), At(0.05));
    EXPECT_LE(clip.size(), At(0.4));
    if (clip.size() > longestEffect) {
      longestEffect = clip.size();
      longestName = name;
    }
    EXPECT_LE(Peak(clip), 0.9 + 1e-6);
    EXPECT_GT(Rms(clip), 0.01);
    // A clip that starts or stops away from zero makes the output jump, which is heard as a click.
    EXPECT_LT(std::fabs(clip.front()), 1e-3);
    EXPECT_LT(std::fabs(clip.back()), 1e-3);
    // Making the clip again must give identical samples, so noise in it has to come out the same
    // on each call.
    EXPECT_EQ(clip, SfxLibrary::Make(name));
  }
  EXPECT_EQ(longestName, "death");
}

TEST(SfxLibraryTest, UnknownNameGivesNoSamples) {
  // Names must match exactly: a prefix, another case or a trailing space finds nothing.
  for (const char* name : {"", "coin", "CoinSound", "coinSound "}) {
    EXPECT_TRUE(SfxLibrary::Make(name).empty()) << '"' << name << '"';
  }
}

TEST(SfxLibraryTest, CoinSecondNoteIsHigher) {
  const std::vector<float> coin = SfxLibrary::Make("coinSound");
  const size_t half = coin.size() / 2;
  EXPECT_GT(CrossingHz(coin, half, coin.size()), 1.2 * CrossingHz(coin, 0, half));
}

TEST(SfxLibraryTest, JumpRisesAndDeathFalls) {
  const std::vector<double> jump = SliceHz(SfxLibrary::Make("jump"), 4);
  const std::vector<double> death = SliceHz(SfxLibrary::Make("death"), 4);
  for (size_t q = 1; q < 4; ++q) {
    EXPECT_GT(jump[q], jump[q - 1]) << "jump quarter " << q;
    EXPECT_LT(death[q], death[q - 1]) << "death quarter " << q;
  }
}

TEST(SfxLibraryTest, RocketNoiseRisesAndWhooshRisesThenFalls) {
  const std::vector<double> rocket = SliceHz(SfxLibrary::Make("rocket"), 4);
  for (size_t q = 1; q < 4; ++q) EXPECT_GT(rocket[q], rocket[q - 1]) << "rocket quarter " << q;
  // Five slices put slice 2 in the middle of the clip, where the peak is expected; four would have
  // no middle slice.
  const std::vector<double> whoosh = SliceHz(SfxLibrary::Make("whoosh"), 5);
  EXPECT_GT(whoosh[2], 1.3 * whoosh[0]);
  EXPECT_GT(whoosh[2], 1.3 * whoosh[4]);
}

TEST(SfxLibraryTest, BreakingSoundsAreNoiseAndNotesAreTones) {
  for (const char* name : {"crunch", "poof"}) {
    const std::vector<float> clip = SfxLibrary::Make(name);
    // The limits 0.25 for noise and 0.1 for tones leave a gap, so a sound between the two kinds
    // fails either way.
    EXPECT_GT(CrossingIrregularity(clip), 0.25) << name;
    EXPECT_GT(CrossingHz(clip, 0, clip.size()), 1000.0) << name;
  }
  for (const char* name : {"coinSound", "jump", "death"}) {
    EXPECT_LT(CrossingIrregularity(SfxLibrary::Make(name)), 0.1) << name;
  }
}

TEST(SfxLibraryTest, StompIsMostlyBassAndCrunchIsNot) {
  EXPECT_GT(LowEnergyFraction(SfxLibrary::Make("buttStomp"), 300.0), 0.6);
  EXPECT_LT(LowEnergyFraction(SfxLibrary::Make("crunch"), 300.0), 0.2);
}

}  // namespace
}  // namespace sky
