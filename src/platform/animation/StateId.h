#pragma once
// StateId: an animator state's name resolved once, at compile time, to a 32-bit id (NameId.h).
// Code declares the states it plays as constants and plays them by id, so playing or testing
// a state compares integers and a misspelt constant does not compile:
//
//   inline constexpr sky::StateId Run{"pc_NewRun"};
//   anim->Play(Run);
//   if (anim->IsInState(Run)) ...
//
// The controller refuses a second state whose name has the same id (Animator.h).
#include "platform/animation/NameId.h"

namespace sky {

using StateId = NameId<struct AnimatorState>;

}  // namespace sky
