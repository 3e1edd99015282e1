// Cost of synthesising the game's sounds, which the game does once at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "presentation/SfxLibrary.h"

namespace {

void BM_MakeAllClips(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : sky::SfxLibrary::Names()) {
      benchmark::DoNotOptimize(sky::SfxLibrary::Make(name));
    }
  }
}
BENCHMARK(BM_MakeAllClips)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MakeClip(benchmark::State& state, const char* name) {
  for (auto _ : state) benchmark::DoNotOptimize(sky::SfxLibrary::Make(name));
}
BENCHMARK_CAPTURE(BM_MakeClip, music, "music")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeClip, death, "death")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeClip, rocket, "rocket")->Unit(benchmark::kMicrosecond);

}  // namespace
