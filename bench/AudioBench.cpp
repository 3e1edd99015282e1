// Cost of one device buffer (1024 samples) at the voice cap: this has to stay far below the
// 23 ms the buffer lasts, or the sound thread falls behind.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace {

void BM_MixFullVoiceList(benchmark::State& state) {
  const int voices = int(state.range(0));
  std::vector<float> samples(sky::AudioClip::kSampleRate);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = float(i % 100) / 100.f - 0.5f;
  auto clip = sky::AudioClip::FromSamples("bench", std::move(samples));
  sky::AudioMixer mixer;
  // Odd pitches so that every read lands between samples.
  for (int i = 0; i < voices; ++i) mixer.Play(i, clip, sky::VoiceKind::Main, {0.5f, 0.7f + 0.05f * float(i), false}, true);
  std::vector<float> out(1024);
  for (auto _ : state) {
    mixer.Mix(out.data(), int(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(out.size()));
}
BENCHMARK(BM_MixFullVoiceList)->Arg(1)->Arg(8)->Arg(sky::AudioMixer::kMaxVoices)->MeasureProcessCPUTime();

void BM_AdvanceHeadless(benchmark::State& state) {
  auto clip = sky::AudioClip::FromSamples("bench", std::vector<float>(sky::AudioClip::kSampleRate, 0.f));
  sky::AudioMixer mixer;
  for (int i = 0; i < sky::AudioMixer::kMaxVoices; ++i) mixer.Play(i, clip, sky::VoiceKind::Main, {}, true);
  for (auto _ : state) mixer.Advance(1.f / 60.f);
}
BENCHMARK(BM_AdvanceHeadless)->MeasureProcessCPUTime();

}  // namespace
