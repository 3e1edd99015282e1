#include "scenes/PlayerAnimations.h"

#include <initializer_list>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "player/PlayerStates.h"

using namespace sky;

namespace {
// Paths of the body parts under the animator's object (see PlayerTemplate.cpp).
constexpr const char* kBody = "pcNew/body";
constexpr const char* kRig = "pcNew";
constexpr const char* kArmL = "pcNew/arm_left";
constexpr const char* kArmR = "pcNew/arm_right";
constexpr const char* kLegL = "pcNew/leg_left";
constexpr const char* kLegR = "pcNew/leg_right";
constexpr float kPose = 1.f / 12.f;  // seconds per key pose

// One key pose: the parts' turns in degrees (positive swings a limb forward for a knight
// facing right) and the body's bob in world units.
struct Pose {
  float armL, armR, legL, legR, bob = 0, lean = 0;
};

// Writes `poses` as stepped keys, one every `step` seconds.
void Keys(AnimationClip& clip, std::initializer_list<Pose> poses, float step) {
  float t = 0;
  for (const Pose& p : poses) {
    auto key = [&](const char* path, const char* prop, float v) {
      clip.AddKey(path, prop, t, v).SetInterpolation(CurveInterpolation::Step);
    };
    key(kArmL, "localRotationZ", p.armL);
    key(kArmR, "localRotationZ", p.armR);
    key(kLegL, "localRotationZ", p.legL);
    key(kLegR, "localRotationZ", p.legR);
    key(kRig, "localPosition.y", p.bob);
    key(kBody, "localRotationZ", p.lean);
    t += step;
  }
}

std::shared_ptr<AnimationClip> Clip(std::string_view name, float length, bool loop) {
  return std::make_shared<AnimationClip>(std::string(name), length, loop);
}
}  // namespace

std::shared_ptr<const AnimatorController> MakePlayerAnimations() {
  auto run = Clip(playerStates::NewRun.name(), 4 * kPose, true);
  Keys(*run,
       {{-35, 35, 30, -30, 0}, {-10, 10, 5, -5, 0.28f}, {35, -35, -30, 30, 0}, {10, -10, -5, 5, 0.28f}}, kPose);
  run->AddEvent(0, "PlayFootstep");  // each foot lands
  run->AddEvent(2 * kPose, "PlayFootstep");

  auto jump = Clip(playerStates::NewJump.name(), 2 * kPose, false);
  Keys(*jump, {{120, 150, 35, -15, 0.28f}, {130, 160, 45, -10, 0.28f}}, kPose);  // arms up, legs tucked

  // A forward flip of the whole figure.
  auto doubleJump = Clip(playerStates::DoubleJump.name(), 5 * kPose, false);
  Keys(*doubleJump, {{160, 160, 60, 60, 0.28f}}, kPose);
  for (int i = 0; i <= 4; ++i)
    doubleJump->AddKey(kRig, "localRotationZ", float(i) * kPose, -90.f * float(i)).SetInterpolation(CurveInterpolation::Linear);

  auto stomp = Clip(playerStates::ButtStomp.name(), 2 * kPose, false);
  Keys(*stomp, {{170, 170, 80, 80, 0.55f}, {175, 175, 90, 90, 0.55f}}, kPose);  // balled up, knees high

  auto bash = Clip(playerStates::ShoulderBash.name(), 12 * kPose, false);  // held for the whole 1 s bash
  Keys(*bash, {{-40, 90, -35, 30, 0, -20}, {-45, 95, -40, 35, 0, -25}}, kPose);  // fist forward, leaning in

  auto swim = Clip(playerStates::Swim.name(), 4 * kPose, true);
  Keys(*swim, {{160, 20, 20, -20, 0.28f}, {90, 90, -20, 20, 0}, {20, 160, 20, -20, 0.28f}, {90, 90, -20, 20, 0}},
       kPose);

  auto death = Clip(playerStates::Death.name(), 3 * kPose, false);
  Keys(*death, {{100, -100, 30, -30, 0.28f}, {120, -120, 40, -40, 0.55f}, {150, -150, 50, -50, 0.55f}}, kPose);
  for (int i = 0; i <= 2; ++i)
    death->AddKey(kRig, "localRotationZ", float(i) * kPose, 45.f * float(i)).SetInterpolation(CurveInterpolation::Linear);

  // A stretch as the knight leaves the ground, easing back within two poses.
  jump->AddKey(kRig, "localScale.y", 0, 1.12f);
  jump->AddKey(kRig, "localScale.y", 2 * kPose, 1.f);
  jump->AddKey(kRig, "localScale.x", 0, 0.9f);
  jump->AddKey(kRig, "localScale.x", 2 * kPose, 1.f);

  // States that do not turn or stretch the figure hold it upright at its own size.
  for (auto* clip : {run.get(), jump.get(), stomp.get(), bash.get(), swim.get()})
    clip->AddKey(kRig, "localRotationZ", 0, 0).SetInterpolation(CurveInterpolation::Step);
  for (auto* clip : {run.get(), doubleJump.get(), stomp.get(), bash.get(), swim.get(), death.get()}) {
    clip->AddKey(kRig, "localScale.x", 0, 1).SetInterpolation(CurveInterpolation::Step);
    clip->AddKey(kRig, "localScale.y", 0, 1).SetInterpolation(CurveInterpolation::Step);
  }

  auto controller = std::make_shared<AnimatorController>();
  controller->AddState(playerStates::NewRun, run);
  controller->AddState(playerStates::NewJump, jump);
  controller->AddState(playerStates::DoubleJump, doubleJump);
  controller->AddState(playerStates::ButtStomp, stomp);
  controller->AddState(playerStates::ShoulderBash, bash);
  controller->AddState(playerStates::Swim, swim);
  controller->AddState(playerStates::Death, death);
  controller->AddTransition(playerStates::DoubleJump, playerStates::NewJump, "", true);
  controller->AddTransition(playerStates::ShoulderBash, playerStates::NewJump, "", true);
  return controller;
}
