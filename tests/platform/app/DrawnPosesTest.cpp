// Frames (60 a second) draw moving bodies between their last two physics states (50 steps a
// second), so every frame shows them moving; the simulation itself is left as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "../physics/PhysicsFixture.h"
#include "platform/core/StateDump.h"
#include "platform/core/StateWriter.h"

using namespace sky;

namespace {

// A game-side part that writes its object's own position into the dump's state.
class PositionProbe : public Component {
 public:
  void WriteState(StateWriter& out) const override { out.Field("position", transform().position()); }
};

class DrawnPosesTest : public PhysicsTest {
 protected:
  // The world position `o` is drawn at after the last frame.
  Vec3 Drawn(GameObject& o) {
    Vec3 p;
    engine->AtDrawnPoses([&] { p = o.transform().position(); });
    return p;
  }
};

}  // namespace

TEST_F(DrawnPosesTest, AFallingBodyIsDrawnMovingInEveryFrameWithinItsLastStep) {
  GameObject& faller = Box("faller", {0, 0}, {1, 1});
  Body(faller, 15);
  GameObject& arm = scene().CreateObject("arm");
  arm.transform().SetParent(&faller.transform());
  arm.transform().SetLocalPosition({2, 0, 0});
  Frames(2);

  int stillInPhysics = 0;
  Vec3 lastDrawn = Drawn(faller);
  for (int frame = 0; frame < 60; ++frame) {
    const Vec3 before = faller.transform().position();
    Frames(1);
    const Vec3 physics = faller.transform().position();
    const Vec3 drawn = Drawn(faller);
    if (physics.y == before.y) ++stillInPhysics;
    EXPECT_LT(drawn.y, lastDrawn.y) << "frame " << frame;
    // Behind the simulation by less than one step, never ahead of it.
    const Rigidbody2D& rb = *faller.GetComponent<Rigidbody2D>();
    EXPECT_GE(drawn.y, physics.y);
    EXPECT_LE(drawn.y, physics.y - rb.lastStepMotion().y + 1e-4f);
    // The child comes along; the transforms are back exactly after the draw.
    Vec3 armDrawn;
    engine->AtDrawnPoses([&] { armDrawn = arm.transform().position(); });
    EXPECT_NEAR(armDrawn.y, drawn.y, 1e-4f);
    EXPECT_EQ(faller.transform().position(), physics);
    lastDrawn = drawn;
  }
  EXPECT_GE(stillInPhysics, 9);  // one frame in six has no physics step: the hitch drawing hides
}

TEST_F(DrawnPosesTest, AMoveByGameCodeIsDrawnAtOnceAndARestingBodyWhereItIs) {
  GameObject& runner = Box("runner", {0, 0}, {1, 1});
  Rigidbody2D& rb = Body(runner, 0);
  rb.SetVelocity({30, 0});
  GameObject& resting = Box("resting", {10, 10}, {1, 1});
  Body(resting, 0);
  Frames(5);
  // Wrapped round the screen by game code: drawn at the new place, less part of one step.
  runner.transform().SetPosition({-25, 0, 0});
  Frames(1);
  const float x = runner.transform().position().x;
  EXPECT_LE(std::fabs(Drawn(runner).x - x), 30 * 0.02f + 1e-4f);
  EXPECT_EQ(Drawn(resting), resting.transform().position());
}

TEST_F(DrawnPosesTest, TheDumpShowsObjectsWhereDrawnAndTheStateWherePhysicsHasThem) {
  GameObject& faller = Box("faller", {0, 0}, {1, 1});
  Body(faller, 15);
  faller.AddComponent<PositionProbe>();
  Frames(31);  // a frame between two steps
  ASSERT_GT(engine->drawBlend(), 0.1f);
  const auto dump = nlohmann::json::parse(StateDump::ToJson(
      scene(), 31, [&](const std::function<void()>& read) { engine->AtDrawnPoses(read); }));
  const float physicsY = faller.transform().position().y, drawnY = Drawn(faller).y;
  ASSERT_GT(drawnY - physicsY, 1e-3f);
  EXPECT_NEAR(dump["objects"][0]["position"][1].get<float>(), drawnY, 1e-4f);
  EXPECT_NEAR(dump["state"]["PositionProbe"]["position"][1].get<float>(), physicsY, 1e-4f);
}
