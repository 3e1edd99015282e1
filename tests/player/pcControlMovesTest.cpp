// The knight's special moves: action button, rocket boost, butt stomp, shoulder bash, cannon,
// water and pass-through platforms.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "player/PlayerFixture.h"
#include "scenes/PropTemplates.h"

using namespace sky;

namespace {

// One step's velocity change from a force of `f` on the knight (mass 1).
constexpr float StepOf(float f) { return f * 0.02f; }

class PcMovesTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    pc->gameStarted = true;
  }
  // Runs steps until `done` holds (at most `cap`); false when it never did.
  template <class F>
  bool StepUntil(F done, int cap = 10) {
    for (int i = 0; i < cap && !done(); ++i) Steps(1);
    return done();
  }
  float vy() { return body().velocity().y; }
};

// The action button in the air: flags before, vertical speed, and what it starts.
struct Action {
  const char* name;
  float vy;
  bool boosting, stomping;
  bool startsBoost, startsStomp;
};
void PrintTo(const Action& c, std::ostream* os) { *os << c.name; }

class PcActionTest : public PcMovesTest, public ::testing::WithParamInterface<Action> {};

TEST_P(PcActionTest, InTheAir) {
  const Action& a = GetParam();
  Airborne();
  pc->RocketBoosting = a.boosting;
  pc->ButtStomping = a.stomping;
  body().SetVelocity({0, a.vy});
  ASSERT_EQ(vy(), a.vy);
  pc->ActionButton();
  EXPECT_EQ(pc->RocketBoosting, a.boosting || a.startsBoost);
  EXPECT_EQ(pc->ButtStomping, a.stomping || a.startsStomp);
  EXPECT_EQ(body().gravityScale(), a.startsStomp ? 6.f : 15.f);
  // Both moves stop the body first; a button press that starts nothing leaves it alone.
  EXPECT_EQ(vy(), (a.startsBoost || a.startsStomp) ? 0.f : a.vy);
}

INSTANTIATE_TEST_SUITE_P(
    Button, PcActionTest,
    ::testing::Values(Action{"RisingFastBoosts", 41, false, false, true, false},
                      Action{"RisingAtThresholdStomps", 40, false, false, false, true},
                      Action{"FallingStomps", -30, false, false, false, true},
                      Action{"RisingFastWhileBoostingDoesNothing", 60, true, false, false, false},
                      Action{"SlowWhileBoostingStomps", 10, true, false, false, true},
                      Action{"FallingWhileStompingDoesNothing", -30, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PcMovesTest, ActionButtonOnGroundJumps) {
  pc->ActionButton();
  EXPECT_FALSE(pc->canJump);
  Steps(1);
  EXPECT_NEAR(vy(), StepOf(3850) - kStepGravity, 0.5);
}

TEST_F(PcMovesTest, RocketBoostPushesUpAndShowsTrailForOneSecond) {
  Airborne();
  Place({-20, 200});  // room to run for a second without wrapping, which pauses the trail
  body().SetVelocity({0, 60});
  pc->ActionButton();
  ASSERT_TRUE(pc->RocketBoosting);
  EXPECT_EQ(pc->anim->currentStateName(), "pc_DoubleJump");
  EXPECT_TRUE(pc->trail->enabled());
  Steps(1);
  EXPECT_NEAR(vy(), StepOf(5350) - kStepGravity, 0.5);
  Frames(55);
  EXPECT_TRUE(pc->trail->enabled());
  Frames(6);
  EXPECT_FALSE(pc->trail->enabled());
  EXPECT_TRUE(pc->RocketBoosting);  // one boost per flight: only a landing clears it
}

TEST_F(PcMovesTest, ButtStompHangsThenSlamsDown) {
  Airborne();
  pc->ActionButton();
  ASSERT_TRUE(pc->ButtStomping);
  EXPECT_EQ(pc->anim->currentStateName(), "pc_buttStomp");
  EXPECT_TRUE(pc->trail->enabled());
  EXPECT_FLOAT_EQ(body().gravityScale(), 6);
  int frames = 0;
  while (body().gravityScale() != 15 && frames < 30) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 15, 1);  // 0.25 s
  const float v0 = vy();
  Steps(1);
  EXPECT_NEAR(vy() - v0, -StepOf(4850) - kStepGravity, 0.5);
  Frames(19);
  EXPECT_TRUE(pc->trail->enabled());
  Frames(3);
  EXPECT_FALSE(pc->trail->enabled());  // 0.35 s after the slam
  EXPECT_TRUE(pc->ButtStomping);
  ASSERT_TRUE(StepUntil([&] { return pc->canJump; }, 200)) << "never landed";
  EXPECT_FALSE(pc->ButtStomping);
}

class PcBashTest : public PcMovesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PcBashTest, FistIsLiveForOneSecondAndPushFollowsFacing) {
  const bool facingRight = GetParam();
  Airborne();
  if (!facingRight) {
    pc->SwapTravelDirection();
    Steps(2);  // the mirrored shapes are rebuilt first
  }
  body().SetVelocity({-20, -20});
  ASSERT_FALSE(pc->fistCollider->enabled());
  pc->ShoulderBashButton();
  EXPECT_TRUE(pc->ShoulderBashing);
  EXPECT_TRUE(pc->fistCollider->enabled());
  EXPECT_EQ(pc->anim->currentStateName(), "pc_ShoulderBash");
  Steps(1);
  EXPECT_NEAR(body().velocity().x, facingRight ? StepOf(1550) : -StepOf(1550), 0.5);
  EXPECT_NEAR(vy(), StepOf(1200) - kStepGravity, 0.5);
  Frames(55);
  EXPECT_TRUE(pc->fistCollider->enabled());
  EXPECT_TRUE(pc->ShoulderBashing);
  Frames(6);
  EXPECT_FALSE(pc->fistCollider->enabled());
  EXPECT_FALSE(pc->ShoulderBashing);
  EXPECT_FALSE(pc->trail->enabled());
}

INSTANTIATE_TEST_SUITE_P(Facing, PcBashTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Right" : "Left"; });

class PcCannonTest : public PcMovesTest {
 protected:
  // A cannon high above the floor, turned by `degrees`; the knight drops into it.
  GameObject& EnterCannon(float degrees, Vec2 at = {10, 400}) {
    GameObject& c = Volume("donkeyCannon", at, {4, 4}, false, degrees);
    Airborne(at.y - 2);
    Place({at.x, at.y - 2});
    EXPECT_TRUE(StepUntil([&] { return pc->donkeyCannoning; }));
    return c;
  }
};

TEST_F(PcCannonTest, EntryHidesTheBodyAndPinsItToTheCannon) {
  GameObject& c = EnterCannon(90);
  EXPECT_FALSE(pc->thisBody->activeSelf());
  EXPECT_EQ(body().gravityScale(), 0);
  EXPECT_EQ(pc->cannon.get(), &c);
  Frames(30);
  EXPECT_FLOAT_EQ(pos().x, 10);
  EXPECT_FLOAT_EQ(pos().y, 400);
  c.transform().SetPosition({14, 405, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(pos().x, 14);
  EXPECT_FLOAT_EQ(pos().y, 405);
  EXPECT_TRUE(pc->donkeyCannoning);
}

TEST_F(PcCannonTest, DragInsideIsNotASwipeAndItsReleaseFires) {
  EnterCannon(90);
  Drag({-200, 0});
  EXPECT_TRUE(pc->isFacingRight);
  EXPECT_FALSE(pc->donkeyCannoning);
  EXPECT_TRUE(pc->RocketBoosting);
  EXPECT_TRUE(pc->thisBody->activeSelf());
}

TEST_F(PcCannonTest, UnpauseInsideKeepsTheCannonsGravityAndTheShotFlies) {
  EnterCannon(90);
  lm->Pause();
  Frames(10);
  lm->Pause();
  EXPECT_EQ(body().gravityScale(), 0);
  Seconds(1);
  EXPECT_TRUE(pc->donkeyCannoning);
  Tap();
  Steps(1);
  EXPECT_NEAR(vy(), StepOf(5350 * 1.5f) - kStepGravity, 0.5);
}

class PcCannonAimTest : public PcCannonTest, public ::testing::WithParamInterface<float> {};

TEST_P(PcCannonAimTest, ShotFollowsTheBarrelsXAxis) {
  const float degrees = GetParam();
  EnterCannon(degrees);
  pc->ActionButton();
  EXPECT_EQ(body().gravityScale(), 15);
  Steps(1);
  const float rad = degrees * 3.14159265f / 180;
  const float shot = StepOf(5350 * 1.5f);  // 160.5 units/s
  EXPECT_NEAR(body().velocity().x, shot * std::cos(rad), 0.5);
  EXPECT_NEAR(vy(), shot * std::sin(rad) - kStepGravity, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Angles, PcCannonAimTest, ::testing::Values(0.f, 30.f, 90.f, 135.f),
                         [](const auto& info) { return "Deg" + std::to_string(int(info.param)); });

TEST_F(PcCannonTest, ShotFlightKeepsTheBoostForTwoSeconds) {
  GameObject& c = EnterCannon(90);
  Collider2D& trigger = *c.GetComponent<BoxCollider2D>();
  Tap();
  ASSERT_FALSE(pc->donkeyCannoning);
  EXPECT_TRUE(pc->RocketBoosting);
  EXPECT_FALSE(trigger.enabled());
  Frames(14);  // about 0.25 s since the shot
  EXPECT_FALSE(trigger.enabled());
  Frames(6);
  EXPECT_TRUE(trigger.enabled());

  // A tap during the flight does nothing: no boost zeroes and pushes the body.
  const long s0 = engine->physics().stepCount();
  const float v0 = vy();
  Tap();
  Steps(1);
  EXPECT_NEAR(vy() - v0, -kStepGravity * float(engine->physics().stepCount() - s0), 0.1);

  Frames(90);  // about 1.9 s since the shot
  EXPECT_TRUE(pc->RocketBoosting);
  Frames(12);
  EXPECT_FALSE(pc->RocketBoosting);
  EXPECT_FALSE(pc->canJump);  // still in the air: the flight's end cleared it, not a landing
  EXPECT_EQ(pc->anim->currentStateName(), "pc_DoubleJump");
}

class PcWaterTest : public PcMovesTest {
 protected:
  // Water from y = 100 to 300; the knight dropped in at `at`, falling at 20 units/s.
  void Dive(Vec2 at = {0, 200}) {
    Airborne(at.y);
    Place(at);
    body().SetVelocity({0, -20});
    ASSERT_TRUE(StepUntil([&] { return pc->weightless; }));
  }
  void SetUp() override {
    PcMovesTest::SetUp();
    water = &Volume("weightless", {0, 200}, {400, 200});
  }
  static constexpr float kStroke = 44050.f / 55 * 0.02f;  // 16 units/s at mass 55
  static constexpr float kWaterStepGravity = 9.81f * 3 * 0.02f;
  GameObject* water = nullptr;
};

TEST_F(PcWaterTest, EntryStopsTheFallWithTwoStrokesAtMass55) {
  Dive();
  EXPECT_EQ(body().mass(), 55);
  EXPECT_NEAR(body().gravityScale(), 3, 1e-4);
  EXPECT_EQ(pc->anim->currentStateName(), "pc_Swim");
  EXPECT_FLOAT_EQ(pc->anim->speed, 0.4f);
  Steps(1);
  EXPECT_NEAR(vy(), 2 * kStroke - kWaterStepGravity, 0.2);
}

TEST_F(PcWaterTest, ReentryAddsStrokesButKeepsTheWaterGravity) {
  Dive();
  Steps(1);  // the entry strokes act
  Volume("weightless", {-10, 200}, {10, 20});  // a second volume inside the first
  body().SetVelocity({0, -20});
  Place({-10, 195});
  ASSERT_TRUE(StepUntil([&] { return vy() > 0; }, 3));
  EXPECT_NEAR(vy(), 2 * kStroke - kWaterStepGravity, 0.2);
  EXPECT_NEAR(body().gravityScale(), 3, 1e-4);
  EXPECT_EQ(body().mass(), 55);
}

TEST_F(PcWaterTest, EveryTapIsAStroke) {
  Dive();
  Steps(3);
  for (int i = 0; i < 3; ++i) {
    const long s0 = engine->physics().stepCount();
    const float v0 = vy();
    if (i == 2) pc->ActionButton();
    else Tap();
    Steps(1);
    const float steps = float(engine->physics().stepCount() - s0);
    EXPECT_NEAR(vy() - v0, kStroke - kWaterStepGravity * steps, 0.2) << "stroke " << i;
  }
  EXPECT_FALSE(pc->RocketBoosting);
}

TEST_F(PcWaterTest, LeavingRestoresGravityMassAndHalvesVelocity) {
  Dive();
  Steps(1);  // the entry strokes act
  pc->thisGravityScale = 12;  // unlike maxGravity, so the restore is told apart
  Place({0, 400});
  body().SetVelocity({10, 40});
  ASSERT_TRUE(StepUntil([&] { return !pc->weightless; }, 1));
  EXPECT_EQ(body().gravityScale(), 12);
  EXPECT_EQ(body().mass(), 1);
  EXPECT_FLOAT_EQ(pc->anim->speed, 1);
  EXPECT_NEAR(body().velocity().x, 5, 0.05);
  EXPECT_NEAR(vy(), (40 - kWaterStepGravity) / 2, 0.05);
}

TEST_F(PcWaterTest, StayingInsideAfterTheModeWasClearedResumesIt) {
  Dive();
  pc->RemoveWeightless();
  ASSERT_EQ(body().gravityScale(), 15);
  ASSERT_TRUE(StepUntil([&] { return pc->weightless; }, 2));
  EXPECT_NEAR(body().gravityScale(), 3, 1e-4);
  EXPECT_EQ(body().mass(), 55);
  EXPECT_FLOAT_EQ(pc->anim->speed, 0.3f);
}

// Pass-through floors as the stage builds them: a surface with its zone underneath, its top
// at kTop over the solid floor at 0.
constexpr float kTop = 15;

class PcPassThroughTest : public PcMovesTest {
 protected:
  void SetUp() override {
    PcMovesTest::SetUp();
    platform = MakePlatform(kTop);
  }
  BoxCollider2D* MakePlatform(float top) {
    GameObject& floor = scene().CreateObject("floor");
    floor.transform().SetPosition({0, top, 0});
    return props::Surface(floor, props::SurfaceKind::Ground, -200, 200).GetComponent<BoxCollider2D>();
  }
  // Into the zone under the platform at `top` (the knight's head stays under the platform).
  void EnterZone(float top = kTop) {
    Airborne(top - 7);
    Place({0, top - 7});
    body().SetGravityScale(0);
    ASSERT_TRUE(StepUntil([&] { return pc->toggling; }, 2));
  }
  BoxCollider2D* platform = nullptr;
};

// The knight launched from `feet` at `vy`, after `phase` frames (so the physics steps fall
// differently across the frames): where it comes to rest, and whether it was stopped on the way.
struct Pass {
  const char* name;
  float feet, vy;
  float restsOn;  // the top it ends standing on
};
void PrintTo(const Pass& c, std::ostream* os) { *os << c.name; }

class PcPassThroughSpeedTest : public PcPassThroughTest, public ::testing::WithParamInterface<Pass> {};

TEST_P(PcPassThroughSpeedTest, LandsFromAboveAndPassesFromBelow) {
  const Pass& c = GetParam();
  // Something resting on the same floor far from the knight: it must stay put throughout.
  GameObject& crate = Volume("crate", {150, kTop + 1}, {2, 2}, true);
  Rigidbody2D& crateBody = crate.AddComponent<Rigidbody2D>();
  crateBody.SetGravityScale(15);
  for (int phase = 0; phase < 5; ++phase) {
    SCOPED_TRACE(phase);
    Frames(phase);
    Airborne(c.feet);
    body().SetVelocity({0, c.vy});
    float worstDrop = 0, prev = c.vy;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      const float v = vy();
      if (prev > 0) worstDrop = std::max(worstDrop, prev - v);  // gravity alone takes 2.94 a step
      prev = v;
      EXPECT_TRUE(platform->enabled());
    }
    EXPECT_LT(worstDrop, kStepGravity + 0.1f) << "stopped on the way up";
    EXPECT_NEAR(pos().y, c.restsOn, 0.2f);
    EXPECT_TRUE(pc->canJump);
    EXPECT_NEAR(crate.transform().position().y, kTop + 1, 0.2f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, PcPassThroughSpeedTest,
    ::testing::Values(Pass{"LandingAfterABoost", kTop + 12, -47, kTop},
                      Pass{"LandingFromACannonHeight", kTop + 90, 0, kTop},
                      Pass{"FastLandingFromAShot", kTop + 3, -160, kTop},
                      Pass{"PlainJumpFromBelow", kTop - 8, 70, kTop},
                      Pass{"CannonShotFromBelow", kTop - 8, 160, kTop},
                      Pass{"ShortHopIntoTheUndersideFallsBack", kTop - 10, 40, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PcPassThroughTest, BashFistRisesThroughAFloorToo) {
  Airborne(kTop - 5);  // the fist's top about a unit under the floor, the head inside it
  pc->ShoulderBashButton();
  ASSERT_TRUE(pc->fistCollider->enabled());
  Steps(1);
  float prev = vy();
  ASSERT_GT(prev, 15);
  while (prev > 0) {
    Steps(1);
    EXPECT_LT(prev - vy(), kStepGravity + 0.1f) << "stopped at y " << pos().y;
    prev = vy();
  }
  EXPECT_GT(pos().y, kTop - 4.2f);
}

// The game's core move over a stack of floors: a jump, a boost some frames later, a landing
// on a floor above that holds.
class PcJumpBoostTest : public PcPassThroughTest, public ::testing::WithParamInterface<int> {};

TEST_P(PcJumpBoostTest, LandsOnAHigherFloorAndStaysThere) {
  for (float top = 2 * kTop; top <= 6 * kTop; top += kTop) MakePlatform(top);
  Place({0, kTop});
  Steps(10);
  ASSERT_TRUE(pc->canJump);
  Tap();
  Frames(GetParam() - 2);
  Tap();
  ASSERT_TRUE(pc->RocketBoosting);
  Seconds(1.5f);
  ASSERT_TRUE(pc->canJump) << "not landed at y " << pos().y;
  const float landedOn = pos().y;
  EXPECT_GT(landedOn, 2 * kTop);
  Seconds(1);
  EXPECT_NEAR(pos().y, landedOn, 0.2f) << "fell through";
}

INSTANTIATE_TEST_SUITE_P(FramesBetween, PcJumpBoostTest, ::testing::Values(10, 15, 20, 25));

TEST_F(PcPassThroughTest, ZoneMarksThePassAndNeverSwitchesTheFloorOff) {
  EnterZone();
  EXPECT_TRUE(platform->enabled());
  Steps(1);
  EXPECT_EQ(pc->oneWayPlatform.get(), platform);
  Place({0, 50});  // out again at once
  Steps(1);
  EXPECT_FALSE(pc->oneWayPlatform);
  Frames(24);
  EXPECT_TRUE(pc->toggling);  // for 0.51 s from the entry
  Frames(10);
  EXPECT_FALSE(pc->toggling);
  EXPECT_TRUE(platform->enabled());
}

TEST_F(PcPassThroughTest, PlatformRemovedMeanwhileStillEndsTheSequence) {
  EnterZone();
  Component::Destroy(platform->gameObject());
  Frames(1);
  Seconds(0.6f);
  EXPECT_FALSE(pc->toggling);
  // The guard is free again: the next platform's zone starts its own sequence.
  MakePlatform(200);
  EnterZone(200);
  EXPECT_TRUE(pc->toggling);
}

}  // namespace
