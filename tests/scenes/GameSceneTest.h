#pragma once
// The real game scene in a headless engine, for tests of what a player sees and presses.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "scenes/Scenes.h"

class GameSceneTest : public ::testing::Test {
 protected:
  // A headless engine with the game's scenes, drawing when `render` (pictures loaded and
  // texts measured), starting the run at once when `play`; the scene is left to the test.
  void StartEngine(bool render, bool play = false) {
    sky::Log::SetEcho(false);
    RegisterScenes();
    sky::EngineConfig config;
    config.headless = true;
    config.render = render;
    config.play = play;
    engine = std::make_unique<sky::Engine>(config);
  }
  // A player who gave an adult's age at an earlier launch: no age gate, the menu at once.
  static void AnAdult() {
    sky::Prefs::SetInt(PrefKeys::kAgeEntered, 1);
    sky::Prefs::SetInt(PrefKeys::kUserAge, 30);
  }
  void TearDown() override {
    engine.reset();
    sky::Log::SetEcho(true);
  }
  std::unique_ptr<sky::Engine> engine;
};
