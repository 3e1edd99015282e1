#pragma once
// The set-up the floor-content benchmarks share: the game scene playing headless, without
// drawing or the tutorial, on a tower whose floors are all of one kind, with a knight that runs
// along the first floor and cannot die, so each frame measured is the same stretch of play.
#include <benchmark/benchmark.h>

#include "GameSceneStart.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "scenes/FloorBuilder.h"
#include "scenes/PropTemplates.h"
#include "scenes/Scenes.h"
#include "stage/stageMaker.h"

namespace bench {

inline sky::EngineConfig PlayingHeadless() {
  sky::EngineConfig config;
  config.headless = true;
  config.render = false;
  config.play = true;
  return config;
}

// A floor with nothing on it but its surface and the floor base: the tower before fillers.
inline const sky::Template& BareFloor() {
  static const sky::Template t = floors::FloorBuilder::Make("bare", [](sky::GameObject& root) {
    props::Surface(root, props::SurfaceKind::Ground, -floors::kWidth / 2, floors::kWidth / 2);
  });
  return t;
}

// Starts the game scene on `engine` (StartGameScene) with every floor (and bonus room) `floor`; nullptr, with the
// benchmark skipped, when the scene is missing.
inline stageMaker* StartTower(sky::Engine& engine, benchmark::State& state, const sky::Template& floor) {
  if (!bench::StartGameScene(engine, state)) return nullptr;
  if (!stageMaker::Instance) {
    state.SkipWithError("the game scene has no stage maker");
    return nullptr;
  }
  stageMaker& maker = *stageMaker::Instance;
  maker.platform = floor;
  maker.bonusRooms = {maker.platform};
  return &maker;
}

inline pcControl* Knight(sky::Engine& engine) { return engine.scene().FindObjectOfType<pcControl>(); }

// Plays `frames` frames with the knight `pc` (found once, outside what is timed) kept from dying.
inline void PlayUnharmed(sky::Engine& engine, pcControl* pc, int frames) {
  for (int f = 0; f < frames; ++f) {
    if (pc) pc->invunerable = true;
    engine.RunFrames(1);
  }
}

}  // namespace bench
