/*
 * Plays short synthetic clips through an AudioMixer and compares the floats it mixes and the
 * positions it reports with values worked out by hand. No device is opened, so time moves only
 * when a test calls Mix, which counts in samples, or Advance, which counts in seconds. The helpers
 * make clips whose samples give away pitch, level or read position, and two scanners boil a mixed
 * buffer down to one number. Each case starts from a fresh mixer, because voices, pause, mutes and
 * the limiter's gain live in it from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

using namespace sky;

namespace {
constexpr int kRate = AudioClip::kSampleRate;
// The key under which Play, SetSourceMix, StopSource and IsSourcePlaying find the same voices;
// tests that need a second source use another number.
constexpr long kSource = 7;
// How far a mixed sample may be from the float it was made from: clips keep their samples to
// the nearest 16-bit step (half a step off at most), and the float sums round a little more.
constexpr float kRounding = 0.5f / AudioClip::kFullScale + 1e-6f;

std::shared_ptr<const AudioClip> Sine(float hz, float seconds) {
  std::vector<float> s(size_t(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / kRate);
  return AudioClip::FromSamples("sine", std::move(s));
}
std::shared_ptr<const AudioClip> Constant(float value, int samples) {
  return AudioClip::FromSamples("flat", std::vector<float>(size_t(samples), value));
}
// 0, 0.01, 0.02, ...: every read position shows up as a distinct value.
std::shared_ptr<const AudioClip> Ramp(int samples) {
  // Up to 101 samples stay within full scale. A longer ramp goes flat at 1 when the clip stores
  // it, so the ramps of kRate samples below are good for checking positions, not values.
  std::vector<float> s(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) s[size_t(i)] = float(i) / 100.f;
  return AudioClip::FromSamples("ramp", std::move(s));
}
// Counts sign changes between neighbours, with 0 taken as positive, so silence adds none. `frames`
// must not exceed the buffer's size.
int ZeroCrossings(const std::vector<float>& b, int frames) {
  int n = 0;
  for (int i = 1; i < frames; ++i) n += (b[size_t(i - 1)] < 0) != (b[size_t(i)] < 0);
  return n;
}
// Index of the last sample that is not exactly 0, or -1 for a silent buffer.
int LastAudible(const std::vector<float>& b) {
  for (int i = int(b.size()) - 1; i >= 0; --i)
    if (b[size_t(i)] != 0.f) return i;
  return -1;
}
}  // namespace

TEST(AudioMixerTest, PitchScalesFrequencyAndShortensTheClip) {
  struct Case {
    float pitch;
    float hz;  // what a 440 Hz clip sounds like
  };
  for (Case c : {Case{1, 440}, Case{2, 880}, Case{1.5f, 660}, Case{0.5f, 220}}) {
    SCOPED_TRACE(c.pitch);
    AudioMixer mixer;
    const VoiceId v = mixer.Play(kSource, Sine(440, 1), VoiceKind::Main, {1, c.pitch, false});
    // Three seconds, because the slowest case needs two: at pitch 0.5 a one-second clip lasts 1 /
    // 0.5 s and must still end inside the buffer.
    std::vector<float> out(3 * kRate);
    mixer.Mix(out.data(), int(out.size()));
    // Two crossings per cycle over the first quarter second.
    EXPECT_NEAR(ZeroCrossings(out, kRate / 4), 2 * c.hz / 4, 2);
    EXPECT_NEAR(LastAudible(out), kRate / c.pitch, 2);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_EQ(mixer.voiceCount(), 0);
  }
}

TEST(AudioMixerTest, InterpolatesBetweenSamplesAtFractionalPositions) {
  AudioMixer mixer;
  mixer.Play(kSource, Ramp(100), VoiceKind::Main, {1, 0.25f, false});
  std::vector<float> out(8);
  mixer.Mix(out.data(), 8);
  // At pitch 0.25 each output sample moves a quarter of a clip sample. Output 5 reads position
  // 1.25, between 0.01 and 0.02, which gives 0.0125.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[size_t(i)], 0.0025f * float(i), kRounding) << i;
}

TEST(AudioMixerTest, VolumeScalesAndMutesSilenceWhileVoicesAdvance) {
  struct Case {
    const char* what;
    float volume;
    bool mute;
    bool masterMute;
    float gain;
  };
  for (Case c : {Case{"full", 1, false, false, 1}, Case{"half", 0.5f, false, false, 0.5f},
                 Case{"source mute", 1, true, false, 0}, Case{"master mute", 1, false, true, 0}}) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer;
    mixer.SetMasterMute(c.masterMute);
    const VoiceId v = mixer.Play(kSource, Ramp(100), VoiceKind::Main, {c.volume, 1, c.mute});
    std::vector<float> out(50);
    mixer.Mix(out.data(), 50);
    for (int i = 0; i < 50; ++i) ASSERT_NEAR(out[size_t(i)], c.gain * float(i) / 100.f, kRounding) << i;
    // Position is in seconds, so times kRate it is samples: 50 in every case, the muted ones too.
    EXPECT_DOUBLE_EQ(mixer.Position(v) * kRate, 50);
    // Unmuted, it carries on from where it got to, not from where it went quiet.
    mixer.SetMasterMute(false);
    // Reaches the voice already playing, and the next sample has the new level without a fade:
    // position 50 of the ramp reads 0.5.
    mixer.SetSourceMix(kSource, {1, 1, false});
    mixer.Mix(out.data(), 1);
    EXPECT_NEAR(out[0], 0.5f, kRounding);
  }
}

TEST(AudioMixerTest, OverlappingOneShotsSumAndALoudSumIsLimitedNotClipped) {
  AudioMixer mixer;
  mixer.Play(kSource, Constant(0.3f, 10), VoiceKind::OneShot, {});
  mixer.Play(kSource, Constant(0.3f, 20), VoiceKind::OneShot, {});
  std::vector<float> out(30);
  mixer.Mix(out.data(), 30);
  // Twice the tolerance, as two clips each bring their own rounding.
  EXPECT_NEAR(out[5], 0.6f, 2 * kRounding);
  EXPECT_NEAR(out[15], 0.3f, kRounding);  // the shorter one has ended
  EXPECT_FLOAT_EQ(out[25], 0.f);

  for (float sign : {1.f, -1.f}) {
    // Only one sample of each round is mixed, so the four positive voices are still alive here;
    // left in, they would cancel the negative ones.
    mixer.StopSource(kSource);
    // Four times 0.4 is 1.6, well past the ceiling, and the very first sample must already be held
    // to it.
    for (int i = 0; i < 4; ++i) mixer.Play(kSource, Constant(sign * 0.4f, 10), VoiceKind::OneShot, {});
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], sign * AudioMixer::kCeiling);
  }
}

// The burst that came back with the window: every voice the mixer holds, loud, at once.
TEST(AudioMixerTest, ABurstOfThirtyTwoLoudVoicesNeverReachesFullScale) {
  AudioMixer mixer;
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
    mixer.Play(kSource, Sine(200.f + 37.f * float(i), 0.5f), VoiceKind::OneShot, {}, false, 1);
  // Mixed buffer by buffer, so the limit has to hold across Mix calls and not just within one.
  std::vector<float> buffer(1024);
  float peak = 0;
  int loudBuffers = 0;
  for (int b = 0; b < kRate / 1024; ++b) {  // half a second of burst, then half of silence
    mixer.Mix(buffer.data(), int(buffer.size()));
    float bufferPeak = 0;
    for (float v : buffer) bufferPeak = std::max(bufferPeak, std::fabs(v));
    peak = std::max(peak, bufferPeak);
    loudBuffers += bufferPeak > 0.5f;
  }
  EXPECT_LE(peak, AudioMixer::kCeiling);
  EXPECT_GT(loudBuffers, 10) << "the burst is turned down, not silenced";

  // Once the burst is over the gain recovers: a quiet sound plays at its own level again.
  mixer.Play(kSource, Constant(0.5f, kRate), VoiceKind::OneShot, {});
  mixer.Mix(buffer.data(), int(buffer.size()));
  // Only the last sample is checked, which leaves the gain the silent half second and this buffer
  // to come back.
  EXPECT_NEAR(buffer.back(), 0.5f, 1e-3f);
}

TEST(AudioMixerTest, AOneShotAskedForWhilePausedIsDroppedAndAMainVoiceWaits) {
  AudioMixer mixer;
  mixer.SetPaused(true);
  EXPECT_EQ(mixer.Play(kSource, Constant(0.5f, 100), VoiceKind::OneShot, {}), VoiceId::None);
  const VoiceId music = mixer.Play(kSource, Constant(0.25f, 100), VoiceKind::Main, {});
  mixer.SetPaused(false);
  std::vector<float> out(4);
  mixer.Mix(out.data(), 4);
  // Had the dropped one-shot been kept until the pause ended, this would read 0.75.
  EXPECT_NEAR(out[0], 0.25f, kRounding);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixerTest, NonLoopingEndsAtClipEndAndLoopingWraps) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    AudioMixer mixer;
    const VoiceId v = mixer.Play(kSource, Ramp(100), VoiceKind::Main, {}, loop);
    std::vector<float> out(250);
    mixer.Mix(out.data(), 250);
    for (int i = 0; i < 250; ++i) {
      // Sample 130 is the case in point: 0.3 on the second pass of a loop, 0 once a plain voice
      // has ended.
      const float expected = i < 100 || loop ? float(i % 100) / 100.f : 0.f;
      ASSERT_NEAR(out[size_t(i)], expected, kRounding) << i;
    }
    EXPECT_EQ(mixer.IsPlaying(v), loop);
    // 250 samples are two whole passes and 50 more; a voice that has ended reports 0.
    EXPECT_DOUBLE_EQ(mixer.Position(v) * kRate, loop ? 50 : 0);
  }
}

TEST(AudioMixerTest, AdvanceMovesVoicesLikeMixingAndPauseHoldsEverything) {
  AudioMixer mixer;
  const VoiceId slow = mixer.Play(1, Ramp(kRate), VoiceKind::Main, {1, 0.5f, false});
  const VoiceId fast = mixer.Play(2, Ramp(kRate), VoiceKind::Main, {1, 2, false});
  mixer.Advance(0.25f);
  // Positions are in clip time, so pitch scales them: 0.25 s gives 0.125 at half speed and 0.5 at
  // double.
  EXPECT_DOUBLE_EQ(mixer.Position(slow), 0.125);
  EXPECT_DOUBLE_EQ(mixer.Position(fast), 0.5);

  mixer.SetPaused(true);
  mixer.Advance(1);
  // Filled with ones to show that a paused Mix writes silence instead of leaving the buffer as it
  // was.
  std::vector<float> out(64, 1.f);
  mixer.Mix(out.data(), 64);
  EXPECT_EQ(LastAudible(out), -1);
  EXPECT_DOUBLE_EQ(mixer.Position(fast), 0.5);

  mixer.SetPaused(false);
  mixer.Advance(0.25f);
  EXPECT_TRUE(mixer.IsPlaying(slow));
  EXPECT_FALSE(mixer.IsPlaying(fast));  // 2 × 0.5 s reached the end of its 1 s clip
}

TEST(AudioMixerTest, MainVoiceRestartsAndStopSourceEndsOneShots) {
  AudioMixer mixer;
  const VoiceId first = mixer.Play(kSource, Ramp(100), VoiceKind::Main, {});
  // Moves the first voice off its start, so that a restart can be told from a voice that just
  // carried on.
  mixer.Advance(10.f / kRate);
  const VoiceId again = mixer.Play(kSource, Ramp(100), VoiceKind::Main, {});
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_DOUBLE_EQ(mixer.Position(again), 0);
  mixer.Play(kSource, Ramp(100), VoiceKind::OneShot, {});
  const VoiceId other = mixer.Play(kSource + 1, Ramp(100), VoiceKind::OneShot, {});
  // The restarted main voice and two one-shots; the replaced main voice no longer counts.
  EXPECT_EQ(mixer.voiceCount(), 3);

  mixer.StopSource(kSource);
  EXPECT_FALSE(mixer.IsSourcePlaying(kSource));
  EXPECT_TRUE(mixer.IsPlaying(other));
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixerTest, VoiceCapDropsTheOldestOneShot) {
  AudioMixer mixer;
  // The oldest voice of all, yet spared, since only one-shots make way.
  const VoiceId music = mixer.Play(1, Ramp(100), VoiceKind::Main, {}, true);
  std::vector<VoiceId> shots;
  // The main voice holds one of the 32 places, so the 32nd shot is the first to push out an older
  // one.
  for (int i = 0; i < 40; ++i) shots.push_back(mixer.Play(2, Ramp(100), VoiceKind::OneShot, {}));
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.IsPlaying(music));
  // 1 main voice + 31 one-shots: the first 9 of the 40 made way.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(mixer.IsPlaying(shots[size_t(i)]), i >= 9) << i;
}
