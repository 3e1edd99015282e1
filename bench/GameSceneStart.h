#pragma once
// The start the game-scene benchmarks share: logs quiet, past the tutorial, the game's scenes
// registered and "levelScene" loaded on `engine`; false, with the benchmark skipped, when the
// scene is missing.
#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "scenes/Scenes.h"

namespace bench {

inline bool StartGameScene(sky::Engine& engine, benchmark::State& state) {
  sky::Log::SetEcho(false);
  sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);  // no tutorial floors
  RegisterScenes();
  if (engine.LoadFirstScene("levelScene")) return true;
  state.SkipWithError("the game scene is missing");
  return false;
}

}  // namespace bench
