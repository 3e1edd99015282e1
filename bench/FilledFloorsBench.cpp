// Cost of one game frame with the tower full of long floors at difficulty 9, every filler
// list spent (eight actions on each floor: walkers, flyers, valkyries, floor cannons, spiked
// balls and coin bricks), against the same tower of bare floors. The knight runs without
// dying, so both measure the same stretch of play; no drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "scenes/ClimbFloorTemplates.h"
#include "scenes/FloorBuilder.h"
#include "scenes/PropTemplates.h"
#include "scenes/Scenes.h"
#include "stage/stageMaker.h"

namespace {

constexpr int kWarmUp = 120;    // the tower fills in under a second
constexpr int kMeasured = 600;  // 10 s of play

// A floor with nothing on it but its surface and the floor base: the tower before fillers.
const sky::Template& Bare() {
  static const sky::Template t = floors::FloorBuilder::Make("bare", [](sky::GameObject& root) {
    props::Surface(root, props::SurfaceKind::Ground, -floors::kWidth / 2, floors::kWidth / 2);
  });
  return t;
}

void BM_FilledFloorsFrame(benchmark::State& state) {
  const bool filled = state.range(0) != 0;
  sky::Log::SetEcho(false);
  sky::EngineConfig config;
  config.headless = true;
  config.render = false;
  config.play = true;
  sky::Engine engine(config);
  sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);  // no tutorial floors
  RegisterScenes();
  if (!engine.LoadFirstScene("levelScene") || !stageMaker::Instance) {
    state.SkipWithError("the game scene is missing");
    return;
  }
  stageMaker& maker = *stageMaker::Instance;
  maker.platform = filled ? floors::Long() : Bare();  // the first floors are all of the plain kind
  maker.bonusRooms = {maker.platform};
  maker.difficulty = 9;
  pcControl* pc = engine.scene().FindObjectOfType<pcControl>();
  for (int f = 0; f < kWarmUp; ++f) {
    if (pc) pc->invunerable = true;
    engine.RunFrames(1);
  }
  for (auto _ : state) {
    if (pc) pc->invunerable = true;
    engine.RunFrames(1);
  }
  state.counters["objects"] = double(engine.scene().objectCount());
  engine.Shutdown();
  sky::Log::SetEcho(true);
}
// 0: bare floors; 1: long floors at difficulty 9.
BENCHMARK(BM_FilledFloorsFrame)->Arg(0)->Arg(1)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

}  // namespace
