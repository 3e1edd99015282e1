#include "presentation/SfxMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SfxMeasure.h"
#include "platform/audio/AudioClip.h"
#include "presentation/SfxLibrary.h"

namespace sky {
namespace {
using namespace sfxmeasure;

// Energy of the difference between the loop and itself shifted by `shift` samples (wrapping),
// relative to the loop's own energy: 0 for a loop that merely repeats with that period.
double ShiftedDifference(const std::vector<float>& s, size_t shift) {
  double diff = 0.0, all = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double d = static_cast<double>(s[i]) - s[(i + shift) % s.size()];
    diff += d * d;
    all += static_cast<double>(s[i]) * s[i];
  }
  return all > 0.0 ? diff / all : 0.0;
}

double StepRms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = (from + k) % s.size();
    const double d = static_cast<double>(s[(i + 1) % s.size()]) - s[i];
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

class SfxMusicTest : public testing::TestWithParam<const char*> {
 protected:
  static const std::vector<float>& Loop(const std::string& name) {
    static const std::vector<float> menu = SfxLibrary::Make("musicMenu");
    static const std::vector<float> run = SfxLibrary::Make("musicRun");
    return name == "musicMenu" ? menu : run;
  }
};

TEST_P(SfxMusicTest, LastsThirtyTwoSecondsAndIsTheSameEveryTime) {
  const std::vector<float>& loop = Loop(GetParam());
  EXPECT_EQ(loop.size(), At(SfxMusic::kLoopSeconds));
  EXPECT_GE(loop.size(), At(30.0));
  EXPECT_EQ(loop, SfxLibrary::Make(GetParam()));
}

// The clip the game plays is made a block at a time, straight to 16 bits: the very samples of
// the whole loop stored, the first time and when it is made again after being let go.
TEST_P(SfxMusicTest, ItsClipKeepsTheLoopsSamplesAtSixteenBits) {
  const std::vector<float>& loop = Loop(GetParam());
  for (int make = 0; make < 2; ++make) {
    SCOPED_TRACE(make);
    const std::shared_ptr<const AudioClip> clip = SfxLibrary::Clip(GetParam());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), GetParam());
    ASSERT_EQ(clip->samples().size(), loop.size());
    size_t differing = 0;
    for (size_t i = 0; i < loop.size(); ++i) differing += clip->samples()[i] != AudioClip::Stored(loop[i]);
    EXPECT_EQ(differing, 0u);
  }
}

TEST_P(SfxMusicTest, StaysUnderItsPeakWithTheTuneAudibleUnderTheDrums) {
  // kPeak is what the game's music source (volume 0.3) and the loudest effect (0.9) can sum
  // to without the mixer's limiter ducking the effects.
  const std::vector<float>& loop = Loop(GetParam());
  EXPECT_LE(Peak(loop), SfxMusic::kPeak + 1e-6);
  EXPECT_GE(Peak(loop), 0.99 * SfxMusic::kPeak);
  // One stray spike would scale the whole loop down to a whisper: the loudest thousandth of
  // the samples reaches at least half the peak.
  std::vector<float> magnitudes(loop.size());
  for (size_t i = 0; i < loop.size(); ++i) magnitudes[i] = std::fabs(loop[i]);
  std::nth_element(magnitudes.begin(), magnitudes.begin() + long(loop.size() * 999 / 1000), magnitudes.end());
  EXPECT_GT(magnitudes[loop.size() * 999 / 1000], 0.5 * Peak(loop));
}

TEST_P(SfxMusicTest, RunsSeamlesslyFromItsLastSampleIntoItsFirst) {
  const std::vector<float>& loop = Loop(GetParam());
  ASSERT_FALSE(loop.empty());
  double largestStep = 0.0;
  for (size_t i = 1; i < loop.size(); ++i) largestStep = std::max(largestStep, std::fabs(double(loop[i]) - loop[i - 1]));
  EXPECT_LE(std::fabs(double(loop.front()) - loop.back()), largestStep);
  // Around the loop point (10 ms either side) the signal moves no more than it does on average.
  EXPECT_LT(StepRms(loop, loop.size() - At(0.01), At(0.02)), 2.0 * StepRms(loop, 0, loop.size()));
}

TEST_P(SfxMusicTest, IsOneLongTuneNotAShortPatternRepeated) {
  const std::vector<float>& loop = Loop(GetParam());
  for (double seconds : {1.6, 2.0, 4.0, 8.0, 16.0}) {
    EXPECT_GT(ShiftedDifference(loop, At(seconds)), 0.2) << "repeats every " << seconds << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, SfxMusicTest, testing::Values("musicMenu", "musicRun"));

}  // namespace
}  // namespace sky
