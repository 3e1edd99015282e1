// The knight's running, wrap-around, touch gestures, jump and pause.
#include <cmath>
#include <ostream>

#include "player/PlayerFixture.h"

using namespace sky;

namespace {

class PcInputTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    pc->gameStarted = true;
  }
  // A water volume around the floor, deep enough that the entry strokes stay inside it.
  void Submerge() {
    Volume("weightless", {0, 100}, {400, 300});
    Steps(2);
    ASSERT_TRUE(pc->weightless);
  }
};

TEST_F(PcInputTest, CreationFacesRightAndRunsAtThirtyUnitsPerSecond) {
  EXPECT_TRUE(pc->isFacingRight);
  EXPECT_FLOAT_EQ(pc->moveSpeed, 30);
  EXPECT_FLOAT_EQ(pc->leftBounds.x, -25);
  EXPECT_FLOAT_EQ(pc->rightBounds.x, 25);
  EXPECT_FALSE(pc->trail->enabled());

  const float x0 = pos().x;
  Frames(6);
  EXPECT_NEAR(pos().x - x0, 3, 1e-3);
  EXPECT_NEAR(pos().y, 0, 0.2);  // running does not touch the vertical motion
}

// The rig is drawn facing right along its own +x: the figure, the fist and the knight's
// running direction must agree before and after every turn.
TEST_F(PcInputTest, FigureAndFistFaceTheRunningDirectionThroughEveryTurn) {
  Transform& figure = pc->thisBody->transform();
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    if (turn > 0) pc->SwapTravelDirection();
    Frames(1);
    const float ahead = pc->moveSpeed > 0 ? 1.f : -1.f;
    EXPECT_EQ(pc->isFacingRight, ahead > 0);
    EXPECT_GT((figure.TransformPoint({1, 0, 0}).x - figure.position().x) * ahead, 0) << "drawn facing back";
    EXPECT_GT((pc->fistCollider->transform().position().x - pos().x) * ahead, 2) << "fist behind";
  }
}

// One drag on the ground, facing right, then its release. `tapped`: the release jumped.
struct Gesture {
  const char* name;
  Vec2 drag;
  bool turns;
  bool tapped;
};
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.name; }

class PcGestureTest : public PcInputTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(PcGestureTest, DragOnGround) {
  const Gesture& g = GetParam();
  ASSERT_TRUE(pc->canJump);
  Drag(g.drag);
  EXPECT_EQ(pc->isFacingRight, !g.turns);
  EXPECT_EQ(pc->moveSpeed, g.turns ? -30.f : 30.f);
  EXPECT_EQ(!pc->canJump, g.tapped);
}

INSTANTIATE_TEST_SUITE_P(
    Threshold, PcGestureTest,
    ::testing::Values(Gesture{"LeftExactly60IsTap", {-60, 0}, false, true},
                      Gesture{"Left61Turns", {-61, 0}, true, false},
                      Gesture{"Euclidean60IsTap", {-36, 48}, false, true},
                      Gesture{"DiagonalEqualIsConsumed", {-50, 50}, false, false},
                      Gesture{"DiagonalEqualUpIsConsumed", {-50, -50}, false, false},
                      Gesture{"MostlyVerticalIsConsumed", {-37, 48}, false, false},
                      Gesture{"MostlyHorizontalJustPastTurns", {-48.1f, 36}, true, false},
                      Gesture{"RightWhileFacingRightDoesNothing", {120, 0}, false, false},
                      Gesture{"SmallWobbleIsTap", {10, -10}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PcInputTest, SwipeRightTurnsBackWhenFacingLeft) {
  Drag({-100, 0});
  ASSERT_FALSE(pc->isFacingRight);
  Drag({-100, 0});  // left again: already facing left
  EXPECT_FALSE(pc->isFacingRight);
  EXPECT_FLOAT_EQ(pc->moveSpeed, -30);
  Drag({100, 0});
  EXPECT_TRUE(pc->isFacingRight);
  EXPECT_FLOAT_EQ(pc->moveSpeed, 30);
  EXPECT_TRUE(pc->canJump);  // none of the swipes was a tap
}

// In water a swipe right always turns; a swipe left turns only a character facing right.
struct WaterSwipe {
  const char* name;
  bool facingRight;
  float dx;
  bool facingRightAfter;
};
void PrintTo(const WaterSwipe& c, std::ostream* os) { *os << c.name; }

class PcWaterSwipeTest : public PcInputTest, public ::testing::WithParamInterface<WaterSwipe> {};

TEST_P(PcWaterSwipeTest, Turns) {
  const WaterSwipe& s = GetParam();
  Submerge();
  if (pc->isFacingRight != s.facingRight) pc->SwapTravelDirection();
  Drag({s.dx, 0});
  EXPECT_EQ(pc->isFacingRight, s.facingRightAfter);
  EXPECT_EQ(pc->moveSpeed > 0, s.facingRightAfter);
}

INSTANTIATE_TEST_SUITE_P(Water, PcWaterSwipeTest,
                         ::testing::Values(WaterSwipe{"RightFacingRight", true, 100, false},
                                           WaterSwipe{"RightFacingLeft", false, 100, true},
                                           WaterSwipe{"LeftFacingRight", true, -100, false},
                                           WaterSwipe{"LeftFacingLeft", false, -100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PcInputTest, EachTouchIsJudgedOnce) {
  Down(kTouchPoint);
  MoveTo(kTouchPoint + Vec2{-100, 0});
  ASSERT_FALSE(pc->isFacingRight);
  MoveTo(kTouchPoint + Vec2{100, 0});  // back the other way in the same touch
  MoveTo(kTouchPoint + Vec2{300, 0});
  Up(kTouchPoint + Vec2{300, 0});
  EXPECT_FALSE(pc->isFacingRight);
  EXPECT_TRUE(pc->canJump);
}

TEST_F(PcInputTest, OnlyTheFirstFingerCounts) {
  Down(kTouchPoint, 0);
  Tap({100, 300}, 1);
  EXPECT_TRUE(pc->canJump);
  Down({100, 300}, 1);
  MoveTo({300, 300}, 1);
  Up({300, 300}, 1);
  EXPECT_TRUE(pc->isFacingRight);
  EXPECT_TRUE(pc->canJump);
  Up(kTouchPoint, 0);
  EXPECT_FALSE(pc->canJump);  // the held first finger's release is the tap
}

TEST_F(PcInputTest, CancelledTouchDoesNothing) {
  Down(kTouchPoint);
  Cancel(kTouchPoint);
  Steps(2);
  EXPECT_TRUE(pc->canJump);
  EXPECT_NEAR(body().velocity().y, 0, 1);
}

TEST_F(PcInputTest, TouchesBeforeTheRunStartsAreIgnored) {
  pc->gameStarted = false;
  Tap();
  Drag({-100, 0});
  Steps(2);
  EXPECT_TRUE(pc->canJump);
  EXPECT_TRUE(pc->isFacingRight);
  EXPECT_NEAR(body().velocity().y, 0, 1);
  const float x0 = pos().x;
  Frames(6);
  EXPECT_NEAR(pos().x - x0, 3, 1e-3);  // it still runs behind the menu
}

TEST_F(PcInputTest, TapOnGroundJumps) {
  Tap();
  EXPECT_FALSE(pc->canJump);
  EXPECT_EQ(pc->anim->currentStateName(), "pc_NewJump");
  Steps(1);
  EXPECT_NEAR(body().velocity().y, 3850 * 0.02f - kStepGravity, 0.5);  // about 74
  EXPECT_FALSE(pc->RocketBoosting);
}

TEST_F(PcInputTest, TapInAirBoostsOnceUntilLanding) {
  Tap();
  Steps(5);
  ASSERT_FALSE(pc->canJump);
  Tap();
  EXPECT_TRUE(pc->RocketBoosting);
  EXPECT_TRUE(pc->trail->enabled());
  Steps(1);
  EXPECT_NEAR(body().velocity().y, 5350 * 0.02f - kStepGravity, 0.5);  // velocity zeroed, then boosted

  Steps(10);
  const long steps0 = engine->physics().stepCount();
  const float v0 = body().velocity().y;
  Tap();
  Tap();
  Steps(1);
  // Only gravity has acted since: no second boost zeroed and pushed the body.
  EXPECT_NEAR(body().velocity().y - v0, -kStepGravity * float(engine->physics().stepCount() - steps0), 0.1);
  EXPECT_TRUE(pc->RocketBoosting);

  for (int i = 0; i < 600 && !pc->canJump; ++i) Frames(1);
  ASSERT_TRUE(pc->canJump) << "never landed";
  EXPECT_FALSE(pc->RocketBoosting);
  Tap();
  EXPECT_FALSE(pc->canJump);  // on the ground again a tap is a jump
  EXPECT_FALSE(pc->RocketBoosting);
}

// Wrap-around at the screen edges; the running is stopped so the edge can be met exactly.
struct Wrap {
  const char* name;
  float beyondRight;  // x relative to the right edge, or (when negative) to the left edge
  bool fromRight;
  bool wraps;
};
void PrintTo(const Wrap& c, std::ostream* os) { *os << c.name; }

class PcWrapTest : public PcInputTest, public ::testing::WithParamInterface<Wrap> {};

TEST_P(PcWrapTest, Edge) {
  const Wrap& w = GetParam();
  pc->moveSpeed = 0;
  const float x = w.fromRight ? pc->rightBounds.x + w.beyondRight : pc->leftBounds.x - w.beyondRight;
  Place({x, 40});
  body().SetVelocity({0, 0});
  Frames(1);
  const float landedX = w.fromRight ? pc->leftBounds.x - pc->boundsEase : pc->rightBounds.x + pc->boundsEase;
  EXPECT_FLOAT_EQ(pos().x, w.wraps ? landedX : x);
  EXPECT_NEAR(pos().y, 40, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Bounds, PcWrapTest,
                         ::testing::Values(Wrap{"RightExactlyOnMargin", 1.5f, true, false},
                                           Wrap{"RightPastMargin", 1.51f, true, true},
                                           Wrap{"RightInside", 1, true, false},
                                           Wrap{"LeftExactlyOnMargin", 1.5f, false, false},
                                           Wrap{"LeftPastMargin", 1.51f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PcInputTest, RunningOffTheRightReappearsLeftAndHidesTheTrailBriefly) {
  Place({pc->rightBounds.x + 1.4f, 20});
  body().SetVelocity({0, 0});
  pc->trail->SetEnabled(true);
  Frames(1);  // 0.5 units of running carries it over the margin
  EXPECT_FLOAT_EQ(pos().x, pc->leftBounds.x - pc->boundsEase);
  EXPECT_NEAR(pos().y, 20, 0.1);
  EXPECT_FALSE(pc->trail->enabled());
  EXPECT_TRUE(pc->togglingTrail);
  Frames(22);
  EXPECT_FALSE(pc->trail->enabled());
  Frames(4);
  EXPECT_TRUE(pc->trail->enabled());
  EXPECT_FALSE(pc->togglingTrail);
}

TEST_F(PcInputTest, WrapWithTrailOffLeavesItOff) {
  Place({pc->rightBounds.x + 1.4f, 20});
  Frames(1);
  EXPECT_FLOAT_EQ(pos().x, pc->leftBounds.x - pc->boundsEase);
  EXPECT_FALSE(pc->togglingTrail);
  Seconds(0.5f);
  EXPECT_FALSE(pc->trail->enabled());
}

TEST_F(PcInputTest, DeadBodyStopsFarBelowTheRespawnPoint) {
  pc->starterRespawnPoint->transform().SetPosition({0, 500, 0});
  pc->dead = true;
  Place({0, 500 - 1990});
  body().SetVelocity({0, -50});
  Steps(2);
  EXPECT_LT(body().velocity().y, -50);  // not yet 2000 below: still falling
  Place({0, 500 - 2001});
  body().SetVelocity({0, -50});
  Frames(1);
  EXPECT_EQ(body().velocity().y, 0);
  EXPECT_EQ(body().gravityScale(), 0);
  const float y = pos().y;
  Steps(5);
  EXPECT_FLOAT_EQ(pos().y, y);
}

TEST_F(PcInputTest, PauseFreezesAndUnpauseRestores) {
  Tap();
  Steps(3);
  const Vec2 v = body().velocity();
  ASSERT_GT(v.y, 20);
  lm->Pause();
  EXPECT_TRUE(pc->paused);
  EXPECT_EQ(pc->pauseVelocity.y, v.y);
  EXPECT_EQ(body().velocity().y, 0);
  EXPECT_EQ(body().gravityScale(), 0);
  const Vec3 p = pos();
  Tap();
  Frames(30);
  EXPECT_FLOAT_EQ(pos().x, p.x);  // no running
  EXPECT_NEAR(pos().y, p.y, 1e-3);
  EXPECT_FALSE(pc->RocketBoosting);  // the tap was ignored
  lm->Pause();
  EXPECT_FALSE(pc->paused);
  EXPECT_FLOAT_EQ(body().velocity().y, v.y);
  EXPECT_EQ(body().gravityScale(), pc->maxGravity);
}

TEST_F(PcInputTest, UnpauseInWaterUsesFullGravity) {
  Submerge();
  ASSERT_NEAR(body().gravityScale(), 3, 1e-4);
  lm->Pause();
  lm->Pause();
  EXPECT_EQ(body().gravityScale(), 15);
  EXPECT_TRUE(pc->weightless);
}

}  // namespace
