#pragma once
// The enemies' animation states: the spear carrier's patrol and charge, the floor cannon's
// rest and recoil, the valkyrie's hover. Pose frames are child sprites switched on and off
// (the "spriteEnabled" property), so the animator's speed speeds the whole cycle up.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace enemyAnimations {

// Children of the spear carrier holding its four poses, in this order: patrol 0, 1, charge 0, 1.
inline const std::vector<std::string> kSpearPoses = {"walk0", "walk1", "run0", "run1"};

// "npcSpearWalk" (default, 4 poses a second) and "npcSpearRun" (10 poses a second before
// the charge doubles the animator's speed).
std::shared_ptr<const sky::AnimatorController> Spear();
// "enemyCannon_idle" (default, a slow breath) and "enemyCannon_shoot" (a recoil of the child
// "art", back to idle when done).
std::shared_ptr<const sky::AnimatorController> Cannon();
// "npcValkyrie_hover": the child "art" bobs up and down.
std::shared_ptr<const sky::AnimatorController> Valkyrie();

}  // namespace enemyAnimations
