// Cost of a scene load: each run ends in a reload of the game scene ("Menu", "Again"), so the
// frame that loads it is what the player waits on after the tap. One iteration asks for the
// load and runs the frame that does it (the old scene removed, the new one built and awake).
#include <benchmark/benchmark.h>

#include "GameSceneStart.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

namespace {

// Loads the game scene again in each iteration and runs `frames` frames after asking for it;
// `again` marks the run as started first, as the Again button does.
void Reload(benchmark::State& state, bool again, int frames) {
  sky::Log::SetEcho(false);
  sky::EngineConfig config;
  config.headless = true;
  sky::Engine engine(config);
  if (!bench::StartGameScene(engine, state)) return;
  engine.RunFrames(60, false);
  for (auto _ : state) {
    if (again) sky::Prefs::SetInt(PrefKeys::kGameStarted, 1);
    engine.scene().LoadScene("levelScene");
    engine.RunFrames(frames, false);
  }
  state.counters["objects"] = double(engine.scene().objectCount());
  engine.Shutdown();
  sky::Log::SetEcho(true);
}

void BM_SceneReload(benchmark::State& state) { Reload(state, false, 1); }
BENCHMARK(BM_SceneReload)->Iterations(30)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// "Again": the scene reloaded from a run, going straight into the next one. Its Start (the
// frame after the load) begins the run and its music, so an iteration is both frames.
void BM_SceneAgain(benchmark::State& state) { Reload(state, true, 2); }
BENCHMARK(BM_SceneAgain)->Iterations(30)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
