/*
 * Builds the animator controllers that the enemy templates attach to their roots. Clips address
 * their targets by child name and property name, so the names keyed here must match the children
 * those templates create. Each function returns a newly built controller, and the spear carrier's
 * two clips share one pose helper.
 */
#include "scenes/EnemyAnimations.h"

#include "enemies/EnemyNames.h"
#include "platform/animation/AnimationClip.h"

using namespace sky;

namespace enemyAnimations {
namespace {
constexpr float kWalkPose = 1.f / 4, kRunPose = 1.f / 10;

// A looping clip that shows `shown[i]` alone during pose i.
std::shared_ptr<AnimationClip> Poses(std::string name, const std::vector<std::string>& all,
                                     const std::vector<std::string>& shown, float pose) {
  // The length is pose time times frames: two walk poses at 0.25 s loop every 0.5 s, two run poses
  // at 0.1 s every 0.2 s.
  auto clip = std::make_shared<AnimationClip>(std::move(name), pose * float(shown.size()), true);
  // Every part gets a key at each pose, not only the shown one, so the run clip also switches the
  // walk sprites off. Step keeps the 0 and 1 from blending between keys.
  for (size_t i = 0; i < shown.size(); ++i)
    for (const std::string& part : all)
      clip->AddKey(part, "spriteEnabled", pose * float(i), part == shown[i] ? 1.f : 0.f)
          .SetInterpolation(CurveInterpolation::Step);
  return clip;
}
}  // namespace

std::shared_ptr<const AnimatorController> Spear() {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState(EnemyNames::kSpearWalkState, Poses("walk", kSpearPoses, {"walk0", "walk1"}, kWalkPose));
  controller->AddState(EnemyNames::kSpearRunState, Poses("run", kSpearPoses, {"run0", "run1"}, kRunPose));
  return controller;
}

std::shared_ptr<const AnimatorController> Cannon() {
  auto idle = std::make_shared<AnimationClip>("idle", 1.2f, true);
  idle->AddKey("art", "localScale.y", 0, 1);
  idle->AddKey("art", "localScale.y", 0.6f, 1.04f);
  idle->AddKey("art", "localScale.y", 1.2f, 1);
  // Idle keys x as well, so both clips write the same two properties and idle holds the art at 0
  // after a recoil.
  idle->AddKey("art", "localPosition.x", 0, 0);
  // The recoil: kicked back and squashed, then easing forward again.
  auto shoot = std::make_shared<AnimationClip>("shoot", 0.3f, false);
  shoot->AddKey("art", "localPosition.x", 0, -0.7f);
  shoot->AddKey("art", "localPosition.x", 0.3f, 0);
  shoot->AddKey("art", "localScale.y", 0, 0.85f);
  shoot->AddKey("art", "localScale.y", 0.3f, 1);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState(EnemyNames::kCannonIdleState, idle);
  controller->AddState(EnemyNames::kCannonShootState, shoot);
  controller->AddTransition(EnemyNames::kCannonShootState, EnemyNames::kCannonIdleState, "", true);
  return controller;
}

std::shared_ptr<const AnimatorController> Valkyrie() {
  auto hover = std::make_shared<AnimationClip>("hover", 1.f, true);
  hover->AddKey("art", "localPosition.y", 0, 0);
  hover->AddKey("art", "localPosition.y", 0.5f, 0.5f);
  hover->AddKey("art", "localPosition.y", 1, 0);
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState(EnemyNames::kValkyrieHoverState, hover);
  return controller;
}

}  // namespace enemyAnimations
