#include "presentation/SfxSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "SfxMeasure.h"

namespace sky {
namespace {
using namespace sfxmeasure;
using Voice = SfxSynth::Voice;
using Wave = SfxSynth::Wave;

Voice Steady(Wave wave, float hz, float length) {
  Voice v;
  v.wave = wave;
  v.length = length;
  v.fromHz = v.toHz = hz;
  return v;
}

// A new synth for each call keeps earlier voices and noise state out of the result. The zero
// passed to Finish keeps its edge fade away from the samples being measured.
std::vector<float> Render(const Voice& v, uint32_t seed = 1) {
  SfxSynth s(seed);
  s.Add(v);
  return s.Finish(1.0f, 0.0f);
}

TEST(SfxSynthTest, EveryWaveSoundsAtTheRequestedPitch) {
  struct Case { Wave wave; float hz; float duty; };
  for (const Case c : {Case{Wave::Square, 440.0f, 0.5f}, Case{Wave::Square, 660.0f, 0.25f},
                       Case{Wave::Triangle, 523.25f, 0.5f}, Case{Wave::Sine, 1000.0f, 0.5f}}) {
    SCOPED_TRACE(c.hz);
    Voice v = Steady(c.wave, c.hz, 0.5f);
    v.duty = c.duty;
    // Measures away from both ends of the clip; 2% allows 8.8 Hz of error at 440 Hz.
    EXPECT_NEAR(CrossingHz(Render(v), At(0.05), At(0.45)), c.hz, c.hz * 0.02);
  }
}

TEST(SfxSynthTest, SweepShapeDecidesThePitchHalfWay) {
  Voice v = Steady(Wave::Sine, 200.0f, 1.0f);
  // Half way from 200 to 800 Hz an exponential sweep is at sqrt(200 * 800) = 400 and a linear one
  // at (200 + 800) / 2 = 500, so a tolerance of 20 Hz still tells them apart.
  v.toHz = 800.0f;
  v.sweep = SfxSynth::Sweep::Exponential;
  EXPECT_NEAR(CrossingHz(Render(v), At(0.45), At(0.55)), 400.0, 20.0);  // geometric mean
  v.sweep = SfxSynth::Sweep::Linear;
  EXPECT_NEAR(CrossingHz(Render(v), At(0.45), At(0.55)), 500.0, 20.0);  // arithmetic mean
}

TEST(SfxSynthTest, FiltersShapeNoise) {
  Voice white = Steady(Wave::Noise, 0.0f, 0.5f);
  const double whiteHz = CrossingHz(Render(white), 0, At(0.5));
  EXPECT_GT(whiteHz, 8000.0);

  Voice dark = white;
  dark.filter = SfxSynth::Filter::LowPass;
  dark.filterFromHz = dark.filterToHz = 500.0f;
  EXPECT_LT(CrossingHz(Render(dark), 0, At(0.5)), whiteHz * 0.1);

  Voice low = white;
  low.filter = SfxSynth::Filter::BandPass;
  low.resonance = 10.0f;
  low.filterFromHz = low.filterToHz = 1000.0f;
  Voice high = low;
  high.filterFromHz = high.filterToHz = 4000.0f;
  const double lowHz = CrossingHz(Render(low), 0, At(0.5));
  // The band centres are a factor of 4 apart; 2.5 leaves room for the width of each band, since
  // filtered noise has no exact pitch.
  EXPECT_GT(CrossingHz(Render(high), 0, At(0.5)), 2.5 * lowHz);
  EXPECT_LT(lowHz, whiteHz * 0.3);
}

TEST(SfxSynthTest, NoiseDependsOnlyOnTheSeed) {
  const Voice v = Steady(Wave::Noise, 0.0f, 0.05f);
  EXPECT_EQ(Render(v, 7), Render(v, 7));
  EXPECT_NE(Render(v, 7), Render(v, 8));
}

TEST(SfxSynthTest, EnvelopeRisesHoldsAndReleasesToSilence) {
  Voice v = Steady(Wave::Sine, 500.0f, 0.1f);
  // The rise takes 0.01 s, so the level is only about a tenth at 0.001 s. The release fills the
  // last 0.02 s of the 0.1 s length instead of adding to it, which leaves 0.03 to 0.07 s at full
  // level.
  v.envelope = {0.01f, 0.0f, 1.0f, 0.02f};
  const std::vector<float> s = Render(v);
  ASSERT_EQ(s.size(), At(0.1));
  EXPECT_LT(Peak({s.begin(), s.begin() + static_cast<long>(At(0.001))}), 0.15);
  EXPECT_NEAR(Peak({s.begin() + static_cast<long>(At(0.03)), s.begin() + static_cast<long>(At(0.07))}), 1.0, 0.01);
  EXPECT_LT(std::fabs(s.back()), 0.01);
}

TEST(SfxSynthTest, FinishNormalisesFadesAndEmpties) {
  SfxSynth s(3);
  Voice loud = Steady(Wave::Square, 300.0f, 0.2f);
  loud.gain = 3.0f;
  loud.envelope = {0.0f, 0.0f, 1.0f, 0.0f};  // hard edges: only the fade can silence the ends
  s.Add(loud);
  Voice late = Steady(Wave::Sine, 300.0f, 0.1f);
  late.start = 0.15f;
  s.Add(late);  // overlapping voices sum and grow the mix
  const std::vector<float> clip = s.Finish(0.5f);
  // The late voice ends at 0.15 + 0.1 = 0.25 s, past the 0.2 s of the first.
  ASSERT_EQ(clip.size(), At(0.25));
  EXPECT_NEAR(Peak(clip), 0.5, 1e-4);
  EXPECT_EQ(clip.front(), 0.0f);
  EXPECT_EQ(clip.back(), 0.0f);
  EXPECT_LT(std::fabs(clip[1]), 0.01);
  EXPECT_TRUE(s.Finish(0.5f).empty());

  s.Pad(0.1f);
  const std::vector<float> silent = s.Finish(0.5f);
  ASSERT_EQ(silent.size(), At(0.1));
  EXPECT_EQ(Peak(silent), 0.0);  // nothing to normalise, and no division by zero
}

TEST(SfxSynthTest, RepeatMixesOneVoiceAtEveryStartWithItsGain) {
  Voice v = Steady(Wave::Triangle, 440.0f, 0.1f);
  v.envelope = {0.005f, 0.03f, 0.5f, 0.02f};
  const std::vector<float> starts = {0.0f, 0.25f, 0.3f};  // the last two overlap
  const std::vector<float> gains = {1.0f, 0.5f, 2.0f};
  SfxSynth repeated(1), added(1);
  repeated.Repeat(v, starts, gains);
  for (size_t k = 0; k < starts.size(); ++k) {
    Voice one = v;
    one.start = starts[k];
    one.gain = gains[k];
    added.Add(one);
  }
  const std::vector<float> a = repeated.Finish(1.0f, 0.0f), b = added.Finish(1.0f, 0.0f);
  ASSERT_EQ(a.size(), At(0.4));
  ASSERT_EQ(a.size(), b.size());
  // Both mixes are scaled to peak 1, so this checks the gains relative to each other, not a factor
  // common to all three.
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-5f) << "sample " << i;
}

TEST(SfxSynthTest, FinishLoopWrapsWhatRingsPastTheLoopPointOntoItsStart) {
  // A note from 0.9 s to 1.1 s in a 1 s loop: its last 0.1 s sound at the loop's start.
  Voice v = Steady(Wave::Sine, 500.0f, 0.2f);
  v.start = 0.9f;
  v.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  SfxSynth looped(1), whole(1);
  looped.Add(v);
  whole.Add(v);
  const std::vector<float> loop = looped.FinishLoop(0.5f, 1.0f);
  const std::vector<float> straight = whole.Finish(0.5f, 0.0f);
  ASSERT_EQ(loop.size(), At(1.0));
  EXPECT_NEAR(Peak(loop), 0.5, 1e-4);
  // The two clips compare directly because the wrapped tail lands on silence: neither peak
  // changes, so both get the same scale.
  for (size_t i = 0; i < At(0.1); ++i) ASSERT_NEAR(loop[i], straight[At(1.0) + i], 1e-5f) << "sample " << i;
  EXPECT_EQ(Peak({loop.begin() + static_cast<long>(At(0.1)), loop.begin() + static_cast<long>(At(0.9))}), 0.0);
  // Played round, the last sample runs into the first as neighbours do inside the note.
  EXPECT_LT(std::fabs(loop.front() - loop.back()), 0.5 * 2 * 3.1416 * 500 / SfxSynth::kSampleRate + 1e-3);
  // An emptied synth still gives a loop of the full length, all zeros, where Finish gives an empty
  // clip.
  EXPECT_TRUE(looped.FinishLoop(0.5f, 1.0f) == std::vector<float>(At(1.0), 0.0f));
}

// A loop made block by block is the loop Repeat and FinishLoop make, bit for bit: noise parts
// start from the noise they would have had, notes ring over the loop point (one for longer
// than the loop, wrapping twice), and more voices are heard than are kept between blocks.
TEST(SfxSynthTest, MakeLoopGivesTheSamplesOfRepeatAndFinishLoop) {
  std::vector<Voice> voices;
  Voice hat = Steady(Wave::Noise, 0.0f, 0.05f);
  hat.filter = SfxSynth::Filter::HighPass;
  hat.filterFromHz = hat.filterToHz = 6000.0f;
  voices.push_back(hat);
  voices.push_back(Steady(Wave::Triangle, 330.0f, 2.1f));
  Voice lead = Steady(Wave::Square, 660.0f, 2.0f);
  lead.vibratoHz = 5.0f;
  lead.vibratoSemitones = 0.3f;
  voices.push_back(lead);
  voices.push_back(Steady(Wave::Noise, 900.0f, 1.9f));  // a second noise: its own start
  Voice sweep = Steady(Wave::Sine, 200.0f, 2.2f);
  sweep.toHz = 90.0f;
  voices.push_back(sweep);
  voices.push_back(Steady(Wave::Triangle, 110.0f, 7.5f));  // longer than the loop
  voices.push_back(Steady(Wave::Sine, 440.0f, 0.5f));      // never played
  for (Voice& v : voices) v.envelope = {0.01f, 0.05f, 0.6f, 0.03f};
  // Too long to be kept, so each block renders only the stretch it hears, starting inside
  // the attack, the decay, the held level and the release.
  voices.push_back(Steady(Wave::Triangle, 220.0f, 6.5f));
  voices.back().envelope = {1.3f, 1.4f, 0.4f, 1.1f};
  const std::vector<std::vector<float>> starts = {
      {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.25f}, {0.0f, 1.2f}, {0.3f, 1.4f, 2.9f}, {1.0f},
      {0.1f, 2.0f}, {0.7f}, {}, {0.4f, 2.6f}};
  const std::vector<std::vector<float>> gains = {{1.0f, 0.5f}, {0.8f, 1.3f}, {1.0f, 0.6f, 0.9f}, {}, {2.0f, 1.0f},
                                                 {0.4f}, {}, {0.7f, 0.5f}};
  constexpr float kLoop = 3.3f;  // four blocks, the last a short one
  SfxSynth whole(7), blocks(7);
  std::vector<SfxSynth::Repeats> parts;
  for (size_t p = 0; p < voices.size(); ++p) {
    whole.Repeat(voices[p], starts[p], gains[p]);
    parts.push_back({voices[p], starts[p], gains[p]});
  }
  const std::vector<float> expected = whole.FinishLoop(0.3f, kLoop);
  std::vector<float> got;
  size_t largest = 0;
  const auto take = [&](std::span<const float> block) {
    largest = std::max(largest, block.size());
    got.insert(got.end(), block.begin(), block.end());
  };
  const float loudest = blocks.MakeLoop(parts, 0.3f, kLoop, take);
  EXPECT_EQ(largest, size_t(SfxSynth::kLoopBlock));
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
  // Made again with the loudest it found: one pass, the same samples.
  got.clear();
  EXPECT_EQ(SfxSynth(7).MakeLoop(parts, 0.3f, kLoop, take, loudest), loudest);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
  // Left at the noise the whole mix left: what is made next is the same either way.
  whole.Add(hat);
  blocks.Add(hat);
  EXPECT_EQ(whole.Finish(1.0f), blocks.Finish(1.0f));
}

}  // namespace
}  // namespace sky
