#pragma once
// The names the bosses meet the rest of the game by: the animators' triggers, the messages the
// player's contact rule and the animation events send, and the repeating call of the dragon's
// search. Kept in one place so the templates and the behaviours cannot drift apart.
namespace BossNames {

// The dragon's head (`anim`).
inline constexpr const char* kShoot = "shoot";
inline constexpr const char* kGetHit = "getHit";
inline constexpr const char* kDeath = "death";
// The dragon's hands (`hanimator`).
inline constexpr const char* kMoveLeft = "moveLeft";
inline constexpr const char* kMoveRight = "moveRight";
inline constexpr const char* kDie = "die";

// Messages: a hit on a dragon hit box, a hit on a shield boss weak point (both sent by the
// player's contact with a "bossHitPoint" collider), and the end of the head's death clip.
inline constexpr const char* kRelayDamage = "RelayDamage";
inline constexpr const char* kGetHitMessage = "GetHit";
inline constexpr const char* kStartShowerCoins = "StartShowerCoins";

// The dragon's search for the player.
inline constexpr const char* kRaycastForTarget = "RaycastForTarget";

// Timed sequences of the shield boss started and stopped by name.
inline constexpr const char* kDropShield = "DropShield";
inline constexpr const char* kRaiseShield = "RaiseShield";

}  // namespace BossNames
