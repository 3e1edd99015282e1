// Cost of the saved keys the game touches at game over (writes) and in menus (reads).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace {
namespace fs = std::filesystem;

fs::path BenchFolder() {
  // The process id keeps two runs at the same time out of each other's folder. Within one process
  // the path is the same on each call, so each benchmark removes the folder at its end and the
  // next starts with no keys left over.
  return fs::temp_directory_path() / ("skyclimb-settings-bench-" + std::to_string(getpid()));
}

void BM_SetIntCommitted(benchmark::State& state) {
  sky::Log::SetEcho(false);
  auto store = sky::SettingsStore::Open(BenchFolder().string());
  int i = 0;
  // Counting up makes each write differ from the value already stored.
  for (auto _ : state) store->SetInt("best_height", ++i);
  // Let go of the store before its folder is deleted.
  store.reset();
  fs::remove_all(BenchFolder());
}
BENCHMARK(BM_SetIntCommitted)->MeasureProcessCPUTime();

void BM_GetInt(benchmark::State& state) {
  sky::Log::SetEcho(false);
  auto store = sky::SettingsStore::Open(BenchFolder().string());
  for (int k = 0; k < 64; ++k) store->SetInt("key" + std::to_string(k), k);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("key42"));
  store.reset();
  fs::remove_all(BenchFolder());
}
BENCHMARK(BM_GetInt)->MeasureProcessCPUTime();

void BM_OpenExisting(benchmark::State& state) {
  sky::Log::SetEcho(false);
  // The temporary store is gone at the end of this statement, so the loop opens a folder that
  // already holds a key.
  sky::SettingsStore::Open(BenchFolder().string())->SetInt("best_height", 1);
  for (auto _ : state) benchmark::DoNotOptimize(sky::SettingsStore::Open(BenchFolder().string()));
  fs::remove_all(BenchFolder());
}
BENCHMARK(BM_OpenExisting)->MeasureProcessCPUTime();

}  // namespace
