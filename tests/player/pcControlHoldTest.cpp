// The app held (background, lost focus) in the middle of a run: the run comes back paused.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "player/pcControl.h"
#include "run/levelManager.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

std::unique_ptr<Engine> Launch(bool play) {
  RegisterScenes();
  EngineConfig config;
  config.headless = true;
  config.render = false;
  config.play = play;  // no data folder: in-memory settings
  auto engine = std::make_unique<Engine>(config);
  EXPECT_TRUE(engine->LoadFirstScene("levelScene"));
  return engine;
}

TEST(pcControlHoldTest, BeingHeldMidRunShowsTheRunsPauseOnReturn) {
  Log::SetEcho(false);
  auto engine = Launch(true);
  engine->RunFrames(60);
  ASSERT_TRUE(levelManager::instance);
  levelManager& lm = *levelManager::instance;
  GameObject* pc = engine->scene().Find("pc");
  ASSERT_TRUE(pc && pc->GetComponent<pcControl>() && pc->GetComponent<pcControl>()->gameStarted);
  ASSERT_FALSE(lm.paused);

  engine->SetFocus(false);
  engine->SetFocus(true);
  engine->RunFrames(60);
  EXPECT_TRUE(lm.paused);
  EXPECT_TRUE(pc->GetComponent<pcControl>()->paused);
  ASSERT_TRUE(lm.pauseMenuGroup);
  EXPECT_FLOAT_EQ(lm.pauseMenuGroup->alpha, 1.f);

  // Already paused: being held again leaves the pause as it is (no toggle back into play).
  engine->SetFocus(false);
  engine->SetFocus(true);
  EXPECT_TRUE(lm.paused);
  engine.reset();
  Log::SetEcho(true);
}

TEST(pcControlHoldTest, BeingHeldInTheMenuPausesNothing) {
  Log::SetEcho(false);
  auto engine = Launch(false);
  engine->RunFrames(30);
  ASSERT_TRUE(levelManager::instance);
  engine->SetFocus(false);
  engine->SetFocus(true);
  engine->RunFrames(5);
  EXPECT_FALSE(levelManager::instance->paused);
  engine.reset();
  Log::SetEcho(true);
}

}  // namespace
