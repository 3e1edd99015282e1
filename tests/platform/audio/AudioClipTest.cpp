#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "TempFolder.h"

using namespace sky;

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// A 16-bit PCM stereo file at `rate` holding `frames` frames of `left` / `right`.
void WriteWav(const std::string& path, int rate, int frames, int16_t left, int16_t right) {
  std::vector<uint8_t> b;
  const uint32_t dataBytes = uint32_t(frames) * 4;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36, plus the samples.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 2);
  Put32(b, uint32_t(rate));
  Put32(b, uint32_t(rate) * 4);
  Put16(b, 4);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  for (int i = 0; i < frames; ++i) {
    Put16(b, uint16_t(left));
    Put16(b, uint16_t(right));
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}
}  // namespace

TEST(AudioClipTest, FromSamplesKnowsItsLength) {
  auto clip = AudioClip::FromSamples("beep", std::vector<float>(AudioClip::kSampleRate / 4, 0.f));
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
}

// Kept at 16 bits: each sample within half a step (1/32767) of what was made, full scale
// reached both ways, anything louder clamped to it, and silence exactly zero.
TEST(AudioClipTest, SamplesAreKeptToTheNearestSixteenBitStep) {
  const std::vector<float> made = {0.f, 0.3f, -0.3f, 1.f, -1.f, 1.7f, -2.f, 1e-6f, 0.5f / 32767.f * 0.9f};
  const std::vector<float> heard = {0.f, 0.3f, -0.3f, 1.f, -1.f, 1.f, -1.f, 0.f, 0.f};
  auto clip = AudioClip::FromSamples("steps", made);
  ASSERT_EQ(clip->sampleCount(), int(made.size()));
  for (size_t i = 0; i < made.size(); ++i) EXPECT_NEAR(clip->sample(i), heard[i], 0.5f / 32767.f) << i;
  EXPECT_EQ(clip->samples()[3], 32767);
  EXPECT_EQ(clip->samples()[6], -32767);
  EXPECT_EQ(clip->samples()[0], 0);
  EXPECT_EQ(clip->samples()[8], 0);
}

// The stored step exactly: halves go away from 0, -0 and the smallest floats to 0, and
// anything past full scale (infinities too) to full scale with its sign.
TEST(AudioClipTest, StoredRoundsHalvesAwayFromZeroAndClampsOnBothSides) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float sample;
    int16_t stored;
  } cases[] = {{0.5f, 16384},       {-0.5f, -16384},  {0.25f, 8192},    {-0.25f, -8192},
               {1.5f / 32767.f, 2}, {-0.0f, 0},       {1e-40f, 0},      {-1e-40f, 0},
               {1.0f, 32767},       {-1.0f, -32767},  {1.0000001f, 32767}, {-3.0f, -32767},
               {1e30f, 32767},      {-1e30f, -32767}, {inf, 32767},     {-inf, -32767}};
  for (const auto& c : cases) EXPECT_EQ(AudioClip::Stored(c.sample), c.stored) << c.sample;
  // Store, the loop a long sound is stored with (built for wide vectors too), gives the same;
  // the cases over and over, so that they fill whole vectors and a tail.
  std::vector<float> samples;
  for (int round = 0; round < 5; ++round)
    for (const auto& c : cases) samples.push_back(c.sample);
  std::vector<int16_t> stored(samples.size());
  AudioClip::Store(samples, stored.data());
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(stored[i], cases[i % std::size(cases)].stored) << i;
}

TEST(AudioClipTest, LoadWavConvertsToMonoAtTheMixRate) {
  const auto folder = OwnTempPath("skyclimb-audioclip");
  std::filesystem::create_directories(folder);
  const auto path = folder / "sky_audioclip_test.wav";
  WriteWav(path.string(), 22050, 11025, 16384, 0);  // half a second, left at 0.5, right silent
  auto clip = AudioClip::LoadWav(path.string());
  std::filesystem::remove_all(folder);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "sky_audioclip_test");
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  // Both channels averaged: 0.25, away from the edges the resampler touches.
  EXPECT_NEAR(clip->sample(size_t(clip->sampleCount() / 2)), 0.25f, 0.01f);
}

TEST(AudioClipTest, LoadWavOfAMissingFileIsNull) {
  Log::SetEcho(false);
  EXPECT_EQ(AudioClip::LoadWav("/nonexistent/boom.wav"), nullptr);
  EXPECT_NE(Log::Last().find("boom.wav"), std::string::npos);
  Log::SetEcho(true);
}
