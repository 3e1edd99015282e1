#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
constexpr float kStep = 0.02f;
}

TEST_F(PhysicsTest, OneStepOfForceChangesVelocityByForceOverMassInEffectAtTheStep) {
  struct Case {
    float force, mass;
  };
  for (Case c : std::vector<Case>{{3850, 1}, {100, 2}, {50, 0.5f}, {-200, 4}}) {
    GameObject& o = Box("b", {0, 0}, {1, 1});
    Rigidbody2D& rb = Body(o, 0);
    rb.AddForce({0, c.force * 0.5f});
    rb.AddForce({0, c.force * 0.5f});  // forces before a step add up
    rb.SetMass(c.mass);                // the mass at the step is what counts
    Steps(1);
    const float expected = c.force / c.mass * kStep;
    EXPECT_NEAR(rb.velocity().y, expected, 1e-3f * std::fabs(expected)) << c.force << " / " << c.mass;
    Steps(1);  // the force acted for one step only
    EXPECT_NEAR(rb.velocity().y, expected, 1e-3f * std::fabs(expected)) << c.force << " / " << c.mass;
    Component::Destroy(o);
    Frames(1);
  }
}

TEST_F(PhysicsTest, JumpForceHeldOneStepGivesTheDesignedHeight) {
  GameObject& o = Box("player", {0, 0}, {1, 2});
  Rigidbody2D& rb = Body(o, 15);
  rb.AddForce({0, 3850});
  Steps(1);
  EXPECT_NEAR(rb.velocity().y, 77.f - 9.81f * 15 * kStep, 0.01f);  // 74.06
  float top = o.transform().position().y;
  for (int i = 0; i < 200 && rb.velocity().y > 0; ++i) {
    Steps(1);
    top = std::max(top, o.transform().position().y);
  }
  EXPECT_NEAR(top, 19.f, 1.f);
}

TEST_F(PhysicsTest, FastBodiesMoveUnclampedUpToTwentyUnitsPerStep) {
  struct Case {
    float speed, perStep;
  };
  // 160 units/s is a cannon shot; Box2D's 2 m per step cap is 20 units per step.
  for (Case c : std::vector<Case>{{160, 3.2f}, {900, 18}, {1500, 20}}) {
    GameObject& o = Box("shot", {0, 0}, {1, 1});
    Rigidbody2D& rb = Body(o, 0);
    rb.SetVelocity({c.speed, 0});
    Steps(1);
    EXPECT_NEAR(o.transform().position().x, c.perStep, 1e-3f) << c.speed;
    Component::Destroy(o);
    Frames(1);
  }
}

TEST_F(PhysicsTest, TransformMovedByGameCodeTeleportsTheBodyAndKeepsItsFall) {
  GameObject& o = Box("player", {0, 100}, {1, 1});
  Rigidbody2D& rb = Body(o, 1);
  Steps(10);
  const float fallSpeed = rb.velocity().y;
  ASSERT_LT(fallSpeed, 0);
  Vec3 p = o.transform().position();
  o.transform().SetPosition({p.x + 5, p.y, p.z});
  Steps(1);
  EXPECT_NEAR(o.transform().position().x, p.x + 5, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, fallSpeed - 9.81f * kStep, 1e-3f);
  EXPECT_LT(o.transform().position().y, p.y);
}

TEST_F(PhysicsTest, BodyUnderAParentWritesItsLocalPosition) {
  GameObject& parent = scene().CreateObject("parent");
  parent.transform().SetPosition({10, 20});
  GameObject& child = scene().CreateObject("child", &parent.transform());
  child.AddComponent<BoxCollider2D>(Vec2{1, 1});
  Rigidbody2D& rb = Body(child, 0);
  rb.SetVelocity({50, 0});
  Steps(1);
  EXPECT_NEAR(child.transform().position().x, 11, 1e-3f);
  EXPECT_NEAR(child.transform().localPosition().x, 1, 1e-3f);
}

// Regression: mirroring a body's object rebuilt its shapes after its mass was applied, so
// Box2D stepped it with no mass: for one step it ignored gravity and lost its forces.
TEST_F(PhysicsTest, MirroringTheBodyKeepsGravityAndForces) {
  GameObject& o = scene().CreateObject("mirrored");
  auto& rb = o.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(15);
  o.AddComponent<BoxCollider2D>(Vec2{3, 5}).SetOffset({0.5f, 2.5f});
  Frames(3);
  o.transform().SetLocalScale({-1, 1, 1});
  rb.SetVelocity({0, 0});
  rb.AddForce({0, 1000});
  // One step of 0.02 s at mass 1: +20 from the force, -2.943 from gravity 9.81 x 15.
  const float gravityStep = PhysicsWorld::kGravity * 15 * Time::kFixedStep;
  Steps(1);
  EXPECT_NEAR(rb.velocity().y, 1000 * Time::kFixedStep - gravityStep, 1e-3f);
  // The force acted in that step only; gravity goes on.
  Steps(1);
  EXPECT_NEAR(rb.velocity().y, 1000 * Time::kFixedStep - 2 * gravityStep, 1e-3f);
}

// Floor 1000 of a climb stands about 15000 to 20000 units up (floors 15 apart, boss rooms
// and long steps taller). There a body must still come to rest on a floor, jump as high and
// run as far as at the foot: float positions keep about a thousandth of a unit at that height.
TEST_F(PhysicsTest, AKnightHighUpTheTowerLandsJumpsAndRunsAsAtTheFoot) {
  struct Outcome {
    float rest, top, run;
  };
  const auto play = [this](float base) {
    GameObject& ground = Box("ground", {0, base - 1}, {60, 2});
    GameObject& knight = Box("knight", {-20, base + 8}, {3, 6});
    Rigidbody2D& rb = Body(knight, 15);
    rb.SetFreezeRotation(true);
    Steps(60);  // falls and settles
    Outcome out{knight.transform().position().y - base, 0, 0};
    rb.AddForce({0, 3850});
    for (int i = 0; i < 80; ++i) {
      Steps(1);
      out.top = std::max(out.top, knight.transform().position().y - base);
    }
    const float from = knight.transform().position().x;
    for (int i = 0; i < 25; ++i) {  // steered sideways at the run speed, as the player is
      rb.SetVelocity({30, rb.velocity().y});
      Steps(1);
    }
    out.run = knight.transform().position().x - from;
    Component::Destroy(ground);
    Component::Destroy(knight);
    Frames(1);
    return out;
  };
  const Outcome foot = play(0);
  ASSERT_NEAR(foot.rest, 3.1f, 0.1f);  // half its height, and the shapes' skins
  ASSERT_NEAR(foot.top, 3 + 19, 1.5f);
  ASSERT_GT(foot.run, 12);  // 0.5 s at 30 units a second, less the floor's friction
  for (float base : {15000.f, 20000.f}) {
    const Outcome high = play(base);
    EXPECT_NEAR(high.rest, foot.rest, 0.01f) << base;
    EXPECT_NEAR(high.top, foot.top, 0.02f) << base;
    EXPECT_NEAR(high.run, foot.run, 0.02f) << base;
  }
}

// Bodies and colliders join the world of their own scene's engine, not the engine made last
// (a second engine used to take every body and shape enabled after it was made).
TEST_F(PhysicsTest, BodiesJoinTheWorldOfTheirScene) {
  EngineConfig config;
  config.render = false;
  auto other = std::make_unique<Engine>(config);
  GameObject& o = Box("b", {0, 0}, {1, 1});
  Rigidbody2D& rb = Body(o);
  EXPECT_EQ(physics().bodies(), std::vector<Rigidbody2D*>{&rb});
  EXPECT_TRUE(other->physics().bodies().empty());
  other.reset();
  Steps(5);
  EXPECT_LT(rb.velocity().y, 0) << "it falls in its own world";
  o.SetActive(false);
  EXPECT_TRUE(physics().bodies().empty());
}
