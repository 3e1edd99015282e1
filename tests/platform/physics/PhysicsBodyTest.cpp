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
