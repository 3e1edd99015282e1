// Cost of one game frame in the middle of a climb: the game scene loaded, the tower filled to
// its floor limit, the knight running and jumping on a tap every 0.75 s. Without drawing (every
// per-frame call, the physics steps and their contacts) and with drawing on the off-screen
// software renderer that headless runs and captures use.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/internal/InputControl.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/Scenes.h"
#include "stage/stageMaker.h"

namespace {

constexpr int kTapEvery = 45;  // frames: 0.75 s
constexpr int kMeasured = 600;  // frames measured per run: 10 s of play from the warm-up on
const sky::Vec2 kTapAt{360, 900};

std::unique_ptr<sky::Engine> Climbing(bool render, int warmUp) {
  sky::Log::SetEcho(false);
  sky::EngineConfig config;
  config.headless = true;
  config.render = render;
  config.play = true;
  auto engine = std::make_unique<sky::Engine>(config);
  sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);  // the regular tower, no tutorial floors
  RegisterScenes();
  if (!engine->LoadFirstScene("levelScene")) return nullptr;
  for (int f = 1; f <= warmUp; ++f) {
    if (f % kTapEvery == 0) sky::InputControl::PushTap(kTapAt, 0, false);
    engine->RunFrames(1, render);
  }
  return engine;
}

void Measure(benchmark::State& state, bool draw) {
  const int warmUp = int(state.range(0));
  auto engine = Climbing(draw, warmUp);
  if (!engine) {
    state.SkipWithError("the game scene is missing");
    return;
  }
  if (draw && !engine->renderer()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  if (!stageMaker::Instance || stageMaker::Instance->floorCount < stageMaker::Instance->floorMax) {
    state.SkipWithError("the tower did not fill during the warm-up");
    return;
  }
  long frame = warmUp;
  for (auto _ : state) {
    if (++frame % kTapEvery == 0) sky::InputControl::PushTap(kTapAt, 0, false);
    engine->RunFrames(1, draw);
  }
  state.counters["objects"] = double(engine->scene().objectCount());
  state.counters["floors"] = stageMaker::Instance ? double(stageMaker::Instance->floorCount) : 0;
  engine->Shutdown();
  sky::Log::SetEcho(true);
}

void BM_GameFrameNoDrawing(benchmark::State& state) { Measure(state, false); }
// Warm-ups of 5 s (the tower just full) and 100 s (a long climb: floors left uncounted by the
// long steps pile up ahead, so the scene holds more objects).
BENCHMARK(BM_GameFrameNoDrawing)->Arg(300)->Arg(6000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_GameFrameSoftwareDrawing(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_GameFrameSoftwareDrawing)->Arg(300)->Arg(6000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The game-over panel over the run (its full-screen dim, frame, texts and buttons) against the
// climb it stops, both drawn on the software renderer: a panel should cost what an ordinary
// frame does. The knight dies 5 s into the climb; the measured frames start once the panel
// is up (the offer's bar, then Menu and Again).
void BM_GameOverPanelDrawnFrame(benchmark::State& state) {
  auto engine = Climbing(true, 300);
  if (!engine || !engine->renderer()) {
    state.SkipWithError("the game scene or the off-screen renderer is missing");
    return;
  }
  engine->scene().ForEachLive([](sky::Component& c) { (void)c.ReceiveMessage("kill"); });
  engine->RunFrames(120, true);
  if (!levelManager::instance || levelManager::instance->CurrentPanel() != "respawnMenu") {
    state.SkipWithError("no game-over panel");
    return;
  }
  for (auto _ : state) engine->RunFrames(1, true);
  engine->Shutdown();
  sky::Log::SetEcho(true);
}
BENCHMARK(BM_GameOverPanelDrawnFrame)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
