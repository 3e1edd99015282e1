// The knight as the player sees it: in a tapping climb its drawn figure moves in every frame
// it is in the air, though physics steps only 50 times a second against 60 frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/internal/InputControl.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/pcControl.h"
#include "scenes/Scenes.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using namespace sky;

TEST(DrawnMotionTest, TheKnightIsDrawnMovingInEveryAirborneFrame) {
  Log::SetEcho(false);
  const fs::path dir = OwnTempPath("skyclimb-drawn-motion");
  fs::remove_all(dir);
  RegisterScenes();
  EngineConfig config;
  config.headless = true;
  config.render = false;
  config.play = true;
  config.dataDir = dir.string();
  auto engine = std::make_unique<Engine>(config);
  ASSERT_TRUE(engine->LoadFirstScene("levelScene"));

  int airborne = 0, stillInPhysics = 0, stillDrawn = 0;
  float lastDrawnY = NAN, lastPhysicsY = NAN;
  for (int frame = 1; frame <= 600; ++frame) {
    if (frame % 45 == 0) InputControl::PushTap({360, 900}, 0, true);
    engine->RunFrames(1);
    pcControl* knight = engine->scene().FindObjectOfType<pcControl>();
    ASSERT_NE(knight, nullptr);
    Rigidbody2D* body = knight->gameObject().GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    float drawnY = 0;
    engine->AtDrawnPoses([&] { drawnY = knight->transform().position().y; });
    const float physicsY = knight->transform().position().y;
    // In the air: rising or falling at more than a crawl, before and after this frame.
    if (std::fabs(body->velocity().y) > 5 && !std::isnan(lastDrawnY) && !knight->dead) {
      ++airborne;
      if (physicsY == lastPhysicsY) ++stillInPhysics;
      if (drawnY == lastDrawnY) ++stillDrawn;
    }
    lastDrawnY = drawnY;
    lastPhysicsY = physicsY;
  }
  engine.reset();
  fs::remove_all(dir);
  Log::SetEcho(true);
  ASSERT_GT(airborne, 100);
  EXPECT_GT(stillInPhysics, airborne / 10);  // the steps alone would show the hitch
  EXPECT_EQ(stillDrawn, 0);
}
