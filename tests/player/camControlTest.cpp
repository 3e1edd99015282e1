// The camera: the lagging follow, both rocks with their roll sizes and endings, the shake,
// Reset, a dead character, and the sound manager travelling with the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "player/camControl.h"
#include "player/pcControl.h"

using namespace sky;

namespace {

// Length of one frame in seconds; the expected values below count on Frames(1) advancing the
// camera by exactly this much.
constexpr float kDt = 1.f / 60.f;

class CamControlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Batched so that the camera wakes only after its target is assigned and the other objects
    // exist; outside a batch a component wakes as soon as it is added.
    scene().Batch([&] {
      sound = &scene().CreateObject("SoundManager");
      pcObject = &scene().CreateObject("pc");
      pc = &pcObject->AddComponent<pcControl>();
      GameObject& camObject = scene().CreateObject("Main Camera");
      camObject.transform().SetPosition({0, 30, -10});
      cam = &camObject.AddComponent<camControl>();
      cam->target = pcObject;
      // Matches the camera's own position, and the character at y = 0 plus the follow's 30 units
      // of height gives the same point, so an undisturbed camera starts at rest.
      cam->targetPos = {0, 30, -10};
    });
    // The character is only a position here: its own update stays out of the way.
    pc->SetEnabled(false);
  }
  Vec3 CamPos() const { return cam->transform().position(); }
  float Roll() const { return cam->transform().rotation().ZDegrees(); }
  // Without a target the follow adds no movement, so what remains comes from the rock or shake
  // under test.
  void StopFollowing() { cam->target = nullptr; }

  GameObject* sound = nullptr;
  GameObject* pcObject = nullptr;
  pcControl* pc = nullptr;
  camControl* cam = nullptr;
};

// Expected roll in degrees for a character at x. The plain roll is the distance from the centre
// held between 2 and 8, with the sign of x, and zero counts as negative. The special roll has the
// opposite sign and is 3 when the distance is below 2: x = 1.99 gives 2 and -3, x = 2 gives 2 and
// -2, x = -20 gives -8 and 8.
struct RollCase {
  float x;
  float plain;
  float special;
};
// Names each case by the character's x in hundredths, m for minus: x0, xm200, x199.
void PrintTo(const RollCase& c, std::ostream* os) {
  // Rounded, not truncated, because 1.99f * 100 may fall just under 199. Test names allow neither
  // a minus sign nor a dot.
  const long hundredths = std::lround(c.x * 100);
  *os << (hundredths < 0 ? "xm" : "x") << std::labs(hundredths);
}

class CamControlRollTest : public CamControlTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(CamControlRollTest, RollSizeAndSignFollowTheCharactersX) {
  const RollCase& c = GetParam();
  cam->StartCamRock(c.x);
  EXPECT_FLOAT_EQ(cam->rockRotation.z, c.plain);
  EXPECT_NEAR(Roll(), c.plain, 1e-3);
  cam->StartSpecialCamRock(c.x);
  EXPECT_FLOAT_EQ(cam->rockRotation.z, c.special);
  EXPECT_NEAR(Roll(), c.special, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Positions, CamControlRollTest,
                         ::testing::Values(RollCase{0, -2, 3}, RollCase{1, 2, -3}, RollCase{2, 2, -2},
                                           RollCase{20, 8, -8}, RollCase{-1, -2, 3}, RollCase{-2, -2, 2},
                                           RollCase{-5, -5, 5}, RollCase{-20, -8, 8}, RollCase{1.99f, 2, -3}),
                         ::testing::PrintToStringParamName());

TEST_F(CamControlTest, PlainRockJoltsUpAndCancelsASpecialRockButNotTheOtherWay) {
  StopFollowing();
  cam->StartSpecialCamRock(5);
  cam->StartCamRock(5);
  EXPECT_FALSE(cam->specialCamRock);
  EXPECT_TRUE(cam->camRock);
  // The height before the jolt is recorded, then the camera jumps 2 units, from 30 to 32.
  EXPECT_FLOAT_EQ(cam->originalPos.y, 30);
  EXPECT_FLOAT_EQ(CamPos().y, 32);

  const Vec3 before = CamPos();
  cam->StartSpecialCamRock(5);
  EXPECT_TRUE(cam->camRock);
  EXPECT_TRUE(cam->specialCamRock);
  EXPECT_FLOAT_EQ(CamPos().y, before.y);  // the special rock never moves the camera
}

TEST_F(CamControlTest, PlainRockEndsOnceBackWithinReachOfItsHeight) {
  StopFollowing();
  cam->StartCamRock(8);
  // 2 units up, pulled back by 1/15 of the gap a frame: 1.23 left after 7 frames, 1.15 after 8.
  Frames(7);
  EXPECT_TRUE(cam->camRock);
  // The roll unwinds by 50 degrees per second: 8 - 50 * 7 / 60 leaves about 2.17.
  EXPECT_NEAR(cam->rockRotation.z, 8 - 50 * 7 * kDt, 1e-3);
  Frames(1);
  EXPECT_FALSE(cam->camRock);
  EXPECT_EQ(CamPos(), cam->originalPos);
  EXPECT_FLOAT_EQ(Roll(), 0);
  EXPECT_FLOAT_EQ(cam->camRockTimeOut, 0);
}

TEST_F(CamControlTest, PlainRockEndsWithinTwoSecondsEvenWhenTheFollowDragsTheCameraAway) {
  // With the follow aiming at y = 2030, the first frame alone adds about 23 units, far more than
  // the rock's pull takes back. The height check therefore cannot end the rock and only the
  // timeout can.
  pcObject->transform().SetPosition({0, 2000, 0});
  cam->StartCamRock(0);
  int frames = 0;
  // The frame cap keeps a rock that never ends from hanging the test.
  while (cam->camRock && frames < 200) {
    Frames(1);
    ++frames;
  }
  // Two seconds are 120 frames; one frame either way allows for rounding in the summed frame
  // times.
  EXPECT_GE(frames, 119);
  EXPECT_LE(frames, 121);
  // It snaps back to where it started, however far the follow had taken it.
  EXPECT_EQ(CamPos(), cam->originalPos);
  EXPECT_FLOAT_EQ(Roll(), 0);
}

TEST_F(CamControlTest, SpecialRockLastsOneSecondAndNeverMovesTheCamera) {
  StopFollowing();
  cam->StartSpecialCamRock(20);
  Frames(6);
  // Six frames unwind 5 degrees, from -8 to -3. The roll is level after about 10 frames, yet the
  // flag stays set for the full second.
  EXPECT_NEAR(cam->rockRotation.z, -8 + 50 * 6 * kDt, 1e-3);
  int frames = 6;
  while (cam->specialCamRock && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  EXPECT_FLOAT_EQ(Roll(), 0);
  EXPECT_EQ(CamPos(), Vec3(0, 30, -10));
}

TEST_F(CamControlTest, ResetWithNothingRunningLeavesEverythingAsItWas) {
  StopFollowing();
  cam->transform().SetPosition({3, 40, -10});
  cam->StartSpecialCamRock(-5);
  cam->Reset();
  EXPECT_EQ(CamPos(), Vec3(3, 40, -10));
  // Reset acts on a shake or a plain rock; a special rock alone does not trigger it, so its roll
  // of 5 stays.
  EXPECT_TRUE(cam->specialCamRock);
  EXPECT_NEAR(Roll(), 5, 1e-3);
}

TEST_F(CamControlTest, ResetDuringAShakeBeforeAnyRockPutsTheCameraAtZero) {
  StopFollowing();
  cam->StartScreenShake();
  ASSERT_TRUE(cam->shaking);
  cam->Reset();
  EXPECT_FALSE(cam->shaking);
  EXPECT_FLOAT_EQ(cam->shakeTimer, 0);
  // Reset returns the camera to originalPos, which a plain rock records and a shake does not, so
  // here it still holds zero on all axes, z included.
  EXPECT_EQ(CamPos(), Vec3(0, 0, 0));
}

TEST_F(CamControlTest, ResetDuringARockEndsItOnTheRecordedPosition) {
  StopFollowing();
  cam->StartCamRock(4);
  Frames(2);
  cam->Reset();
  EXPECT_FALSE(cam->camRock);
  EXPECT_EQ(CamPos(), Vec3(0, 30, -10));
  EXPECT_FLOAT_EQ(Roll(), 0);
  EXPECT_FLOAT_EQ(cam->camRockTimeOut, 0);
}

TEST_F(CamControlTest, ShakeStaysWithinItsShrinkingLimitsAndEndsAfterItsTime) {
  StopFollowing();
  cam->StartScreenShake();
  // Starting the shake may already move the camera, so the first offset is checked before any
  // frame runs.
  const float first = cam->shakeTimerMax * cam->shakeXlimits;
  EXPECT_LE(std::fabs(CamPos().x), first);
  EXPECT_LE(std::fabs(CamPos().y - 30), first);
  int frames = 0;
  bool moved = false;
  while (cam->shaking && frames < 100) {
    const Vec3 before = CamPos();
    // Read before the frame, because the timer that scales the limit shrinks during it. The limit
    // bounds each step from the previous position, not the distance from the start.
    const float limit = cam->shakeTimer * cam->shakeXlimits;
    Frames(1);
    ++frames;
    const Vec3 step = CamPos() - before;
    EXPECT_LE(std::fabs(step.x), limit + 1e-5f);
    EXPECT_LE(std::fabs(step.y), limit + 1e-5f);
    EXPECT_FLOAT_EQ(step.z, 0);
    moved = moved || step.x != 0 || step.y != 0;
  }
  EXPECT_TRUE(moved);
  // About 0.4 seconds, give or take a frame.
  EXPECT_GE(frames, 23);
  EXPECT_LE(frames, 25);
  EXPECT_FLOAT_EQ(cam->shakeTimer, 0);
  EXPECT_FLOAT_EQ(Roll(), 0);
}

TEST_F(CamControlTest, FollowClosesSevenTenthsOfTheGapPerSecondOnEveryAxis) {
  // The character stays within the view's top room, so only the lag moves the view.
  pcObject->transform().SetPosition({0, 40, 0});
  cam->transform().SetPosition({6, 30, -4});
  Frames(1);
  const float k = 0.7f * kDt;
  EXPECT_NEAR(CamPos().y, 30 + (70 - 30) * k, 1e-4);
  EXPECT_NEAR(CamPos().x, 6 - 6 * k, 1e-4);
  EXPECT_NEAR(CamPos().z, -4 + (-10 + 4) * k, 1e-4);
  EXPECT_FLOAT_EQ(cam->targetPos.y, 70);
  Frames(600);
  EXPECT_NEAR(CamPos().y, 70, 0.2);
  EXPECT_NEAR(CamPos().x, 0, 0.01);
}

TEST_F(CamControlTest, AFastClimbNeverRisesPastTheTopRoomAndAJumpInPlaceLeavesTheLagAlone) {
  // A climb at 45 units a second (a boost) for three seconds: the lag alone would leave the
  // character some 60 units over the middle, at the view's top edge.
  float highest = -1000;
  for (int i = 0; i < 180; ++i) {
    pcObject->transform().SetPosition({0, 45 * kDt * float(i + 1), 0});
    Frames(1);
    highest = std::max(highest, pcObject->transform().position().y - CamPos().y);
  }
  EXPECT_LE(highest, cam->topRoom + 1e-3f);
  EXPECT_GE(highest, cam->topRoom - 0.5f);  // the room is reached: the lag alone did not keep up

  // A jump in place from rest, 40 units up and back in a second and a half: the view moves
  // exactly as the lag moves it, so its bottom edge (the kill zone, the sweeper) stays under
  // the floor the character jumped from.
  pcObject->transform().SetPosition({0, 0, 0});
  cam->transform().SetPosition({0, 30, -10});
  float y = 30;
  for (int i = 0; i < 90; ++i) {
    const float t = float(i + 1) / 90;
    const float height = 160 * t * (1 - t);  // tops out at 40
    pcObject->transform().SetPosition({0, height, 0});
    Frames(1);
    y += (height + 30 - y) * 0.7f * kDt;
    ASSERT_NEAR(CamPos().y, y, 1e-3) << "frame " << i;
  }
  EXPECT_LT(CamPos().y - 44.45f - 14, 0);  // the sweeper, under the view's half height, is under the floor
}

TEST_F(CamControlTest, FollowNeverOvershootsWhateverTheSpeed) {
  // 1000 / 60 would be almost 17 times the gap; the share is capped at 1, so the camera lands
  // exactly on its target.
  cam->lerpSpeed = 1000;
  pcObject->transform().SetPosition({0, 100, 0});
  Frames(1);
  EXPECT_EQ(CamPos(), Vec3(0, 130, -10));
}

TEST_F(CamControlTest, ADeadCharacterHoldsTheCameraButARockStillPlaysOut) {
  pc->dead = true;
  pcObject->transform().SetPosition({0, 500, 0});
  Frames(30);
  EXPECT_EQ(CamPos(), Vec3(0, 30, -10));
  cam->StartCamRock(3);
  // Long enough for the rock, which needs about 8 frames when no follow disturbs it.
  Frames(30);
  EXPECT_FALSE(cam->camRock);
  EXPECT_EQ(CamPos(), Vec3(0, 30, -10));
  pc->dead = false;  // respawned: the follow resumes
  Frames(1);
  EXPECT_GT(CamPos().y, 30);
}

TEST_F(CamControlTest, TargetGivenAfterTheCameraWokeIsFollowed) {
  GameObject& late = scene().CreateObject("late camera");
  late.transform().SetPosition({0, 0, -10});
  camControl& c = late.AddComponent<camControl>();  // wakes at once: no target yet
  c.target = pcObject;
  c.targetPos = {0, 0, -10};
  pcObject->transform().SetPosition({0, 10, 0});
  Frames(1);
  EXPECT_NEAR(late.transform().position().y, 40 * 0.7f * kDt, 1e-4);
}

TEST_F(CamControlTest, TargetRemovedLeavesTheCameraWhereItIs) {
  pcObject->transform().SetPosition({0, 100, 0});
  Frames(10);
  scene().Destroy(*pcObject);
  // Lets the removal take effect before the resting position is read.
  Frames(1);
  const Vec3 held = CamPos();
  Frames(10);
  EXPECT_EQ(CamPos(), held);
}

TEST_F(CamControlTest, SoundManagerTravelsWithTheCamera) {
  pcObject->transform().SetPosition({0, 100, 0});
  // The rock and the follow move the camera together here, so the sound manager must copy the
  // final position within the same frame; a copy taken earlier would lag behind.
  cam->StartCamRock(2);
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    ASSERT_EQ(sound->transform().position(), CamPos()) << "frame " << i;
  }
}

}  // namespace
