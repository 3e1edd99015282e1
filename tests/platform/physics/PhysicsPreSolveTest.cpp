// Pre-solve rules: a collider's own decision, in every step, whether a solid contact acts,
// and contact handlers that follow that decision.
#include "ContactLog.h"
#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"

using namespace sky;

namespace {

float Top(const Rect& r) { return r.y + r.h; }

TEST_F(PhysicsTest, OneSidedPlatformIsPassedFromBelowAndHoldsFromAbove) {
  GameObject& platform = Box("platform", {0, 20}, {20, 1});  // top at 20.5
  GameObject& ball = Box("ball", {0, 10}, {1, 1});
  Rigidbody2D& rb = Body(ball, 10);
  rb.SetVelocity({0, 60});  // rises to about 28 when nothing stops it
  auto& log = ball.AddComponent<ContactLog>();
  PreSolveContact2D seen;
  Physics2D::SetPreSolve(*ball.GetComponent<Collider2D>(), [&](const PreSolveContact2D& c) {
    seen = c;
    return c.ownVelocity.y <= 1 && c.ownBounds.y >= Top(c.otherBounds) - 0.5f;
  });

  float highest = 0;
  long apexStep = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    if (ball.transform().position().y > highest) {
      highest = ball.transform().position().y;
      apexStep = physics().stepCount();
    }
  }
  EXPECT_GT(highest, 26) << "stopped by the underside";
  EXPECT_NEAR(ball.transform().position().y, 21, 0.2f) << "not standing on the top";
  // The pass from below was no touch; the landing is the one contact.
  ASSERT_EQ(log.collisionEnter.size(), 1u);
  EXPECT_GT(log.collisionEnter[0].step, apexStep);
  EXPECT_NEAR(log.collisionEnter[0].collision.normal.y, 1, 1e-3f);
  EXPECT_TRUE(log.collisionExit.empty());

  // The rule saw both shapes where they are and the bodies' own velocities.
  EXPECT_EQ(seen.own, ball.GetComponent<Collider2D>());
  EXPECT_EQ(seen.other, platform.GetComponent<Collider2D>());
  EXPECT_NEAR(seen.ownBounds.w, 1, 1e-3f);
  EXPECT_NEAR(seen.ownBounds.y, 20.5f, 0.2f);
  EXPECT_NEAR(seen.otherBounds.x, -10, 1e-3f);
  EXPECT_NEAR(Top(seen.otherBounds), 20.5f, 1e-3f);
  EXPECT_NEAR(seen.ownVelocity.y, 0, 2.5f);
  EXPECT_EQ(seen.otherVelocity, Vec2());
}

TEST_F(PhysicsTest, ContactStoppedByItsRuleEndsAndBeginsAgainWhenLetThrough) {
  GameObject& floor = Box("floor", {0, 0}, {20, 1});
  GameObject& zone = Box("zone", {0, -3}, {20, 2}, true);
  GameObject& ball = Box("ball", {0, 1.1f}, {1, 1});
  Body(ball, 10);
  auto& log = ball.AddComponent<ContactLog>();
  bool open = false;
  // The rule belongs to the floor this time: the ball is the other side.
  Physics2D::SetPreSolve(*floor.GetComponent<Collider2D>(), [&](const PreSolveContact2D&) { return !open; });
  Steps(20);
  ASSERT_EQ(log.collisionEnter.size(), 1u);
  ASSERT_NEAR(ball.transform().position().y, 1, 0.2f);

  open = true;  // a few steps: the ball sinks into the floor
  Steps(3);
  EXPECT_EQ(log.collisionExit.size(), 1u);
  EXPECT_LT(ball.transform().position().y, 0.95f);
  open = false;  // held again while still overlapping: it begins again and pushes out
  Steps(20);
  EXPECT_EQ(log.collisionEnter.size(), 2u);
  EXPECT_EQ(log.collisionExit.size(), 1u);
  EXPECT_NEAR(ball.transform().position().y, 1, 0.2f);

  open = true;  // through for good; a rule never touches trigger contacts
  Steps(40);
  EXPECT_LT(ball.transform().position().y, -5);
  EXPECT_EQ(log.collisionExit.size(), 2u);
  ASSERT_EQ(log.triggerEnter.size(), 1u);
  EXPECT_EQ(log.triggerEnter[0].other, zone.GetComponent<Collider2D>());
}

}  // namespace
