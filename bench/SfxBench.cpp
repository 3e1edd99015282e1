// Cost of synthesising the game's sounds, which the game does once at start-up.
#include <benchmark/benchmark.h>

#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "presentation/SfxLibrary.h"

namespace {

// The game fixes glibc's bound for blocks given pages of their own (RenderSystem::Init, as
// every benchmark with an engine does); so do the loops' benchmarks, or a loop's large
// buffers would come from a heap warmed by the runs before and miss the page faults the
// game pays.
void GameMallocBound() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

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
  GameMallocBound();
  for (auto _ : state) benchmark::DoNotOptimize(sky::SfxLibrary::Make(name));
}
BENCHMARK_CAPTURE(BM_MakeClip, musicMenu, "musicMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, musicRun, "musicRun")->Unit(benchmark::kMillisecond);
// A loop's clip made again once nothing holds it (each Menu reloads the scene and its loop):
// made straight to 16 bits, in one pass, as its loudest sample is known from the first make.
void BM_LoopClipAgain(benchmark::State& state, const char* name) {
  GameMallocBound();
  sky::SfxLibrary::Clip(name);
  for (auto _ : state) benchmark::DoNotOptimize(sky::SfxLibrary::Clip(name));
}
BENCHMARK_CAPTURE(BM_LoopClipAgain, musicMenu, "musicMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoopClipAgain, musicRun, "musicRun")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, death, "death")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MakeClip, rocket, "rocket")->Unit(benchmark::kMicrosecond);

}  // namespace
