// Cost of synthesising the game's sounds, which the game does once at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "presentation/SfxLibrary.h"

namespace {

bool IsMusic(const std::string& name) { return name.starts_with("music"); }

// Every clip but the music loops: what the game builds before its first frame.
void BM_MakeAllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : sky::SfxLibrary::Names()) {
      if (!IsMusic(name)) benchmark::DoNotOptimize(sky::SfxLibrary::Make(name));
    }
  }
}
BENCHMARK(BM_MakeAllEffects)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MakeClip(benchmark::State& state, const char* name) {
  for (auto _ : state) benchmark::DoNotOptimize(sky::SfxLibrary::Make(name));
}
BENCHMARK_CAPTURE(BM_MakeClip, musicMenu, "musicMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, musicRun, "musicRun")->Unit(benchmark::kMillisecond);
// A loop's clip made again once nothing holds it (each Menu reloads the scene and its loop):
// made straight to 16 bits, in one pass, as its loudest sample is known from the first make.
void BM_LoopClipAgain(benchmark::State& state, const char* name) {
  sky::SfxLibrary::Clip(name);
  for (auto _ : state) benchmark::DoNotOptimize(sky::SfxLibrary::Clip(name));
}
BENCHMARK_CAPTURE(BM_LoopClipAgain, musicMenu, "musicMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoopClipAgain, musicRun, "musicRun")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, death, "death")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeClip, rocket, "rocket")->Unit(benchmark::kMicrosecond);

}  // namespace
