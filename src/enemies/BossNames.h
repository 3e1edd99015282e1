#pragma once
// The names the bosses meet the rest of the game by: the animators' triggers (resolved to ids
// here, once), the message the head's death clip sends, and the repeating call of the dragon's
// search. Kept in one place so the templates and the behaviours cannot drift apart.
#include "platform/animation/TriggerId.h"

namespace BossNames {

// The dragon's head (`anim`).
inline constexpr sky::TriggerId kShoot{"shoot"};
inline constexpr sky::TriggerId kGetHit{"getHit"};
inline constexpr sky::TriggerId kDeath{"death"};
// The dragon's hands (`hanimator`).
inline constexpr sky::TriggerId kMoveLeft{"moveLeft"};
inline constexpr sky::TriggerId kMoveRight{"moveRight"};
inline constexpr sky::TriggerId kDie{"die"};

// The message of the end of the head's death clip (an animation event).
inline constexpr const char* kStartShowerCoins = "StartShowerCoins";

// The dragon's search for the player.
inline constexpr const char* kRaycastForTarget = "RaycastForTarget";

// Timed sequences of the shield boss started and stopped by name.
inline constexpr const char* kDropShield = "DropShield";
inline constexpr const char* kRaiseShield = "RaiseShield";

}  // namespace BossNames
