#pragma once
// TriggerId: an animator trigger's name resolved once, at compile time, to a 32-bit id
// (NameId.h). Code declares the triggers it raises as constants and raises them by id, so
// setting a trigger compares integers instead of names:
//
//   inline constexpr sky::TriggerId Shoot{"shoot"};
//   anim->SetTrigger(Shoot);
//
// The controller refuses a second trigger whose name has the same id (AnimatorController.h).
#include "platform/animation/NameId.h"

namespace sky {

using TriggerId = NameId<struct AnimatorTrigger>;

}  // namespace sky
