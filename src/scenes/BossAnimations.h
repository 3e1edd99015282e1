#pragma once
// The bosses' animation states. The dragon's head (the animator on the dragon's own object):
// idle, a wind-up before each fireball ("shoot": the jaws open on fire), a recoil ("getHit":
// thrown back and blinking) and "death" (the head droops and fades; the clip's end sends
// "StartShowerCoins"). The hands (the animator on HandsAnchor): idle, leaning towards where
// they travel ("moveLeft", "moveRight") and "die" (they drop and fade).
#include <memory>

#include "platform/animation/AnimatorController.h"

namespace bossAnimations {

// Paths from the dragon's object to the head's two poses, and from HandsAnchor to the hands.
inline constexpr const char* kHeadClosed = "boss/HeadAnchor/aimPivot/head";
inline constexpr const char* kHeadOpen = "boss/HeadAnchor/aimPivot/headOpen";
inline constexpr const char* kHandLeft = "handL";
inline constexpr const char* kHandRight = "handR";

// How long the head's death clip lasts before the coin shower.
inline constexpr float kDeathClip = 1.2f;

std::shared_ptr<const sky::AnimatorController> DragonHead();
std::shared_ptr<const sky::AnimatorController> DragonHands();

}  // namespace bossAnimations
