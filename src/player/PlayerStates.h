#pragma once
// The player character's animator states, named once: the scene's controller is built from
// these (scenes/PlayerAnimations) and pcControl plays them by id.
#include "platform/animation/StateId.h"

namespace playerStates {

inline constexpr sky::StateId NewRun{"pc_NewRun"};
inline constexpr sky::StateId NewJump{"pc_NewJump"};
inline constexpr sky::StateId DoubleJump{"pc_DoubleJump"};
inline constexpr sky::StateId ButtStomp{"pc_buttStomp"};
inline constexpr sky::StateId ShoulderBash{"pc_ShoulderBash"};
inline constexpr sky::StateId Swim{"pc_Swim"};
inline constexpr sky::StateId Death{"pc_death"};

}  // namespace playerStates
