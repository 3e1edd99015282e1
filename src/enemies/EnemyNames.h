#pragma once
// The names the enemies meet the rest of the game by: tags, physics layers, animation states
// and repeating calls. Kept in one place so that each can be changed (or typed) in one line.
namespace EnemyNames {

// Tags the player's contact rules read (what touching it does).
inline constexpr const char* kEnemyTag = "enemy";    // defeated from the air, deadly on the ground
inline constexpr const char* kHazardTag = "hazard";  // deadly unless inside a cannon
// Gap markers on floors, met by the floor cannon's downward probe.
inline constexpr const char* kGapCheckTag = "gapCheck";

// The player character's physics layer: the only one the look-aheads search.
inline constexpr const char* kPlayerLayer = "player";
// Where enemies and shots live: the layer cleared around a respawn point.
inline constexpr const char* kEnemyLayer = "Hazards";

// Animation states.
inline constexpr const char* kSpearWalkState = "npcSpearWalk";
inline constexpr const char* kSpearRunState = "npcSpearRun";
inline constexpr const char* kCannonIdleState = "enemyCannon_idle";
inline constexpr const char* kCannonShootState = "enemyCannon_shoot";

// Repeating calls.
inline constexpr const char* kRaycastForTarget = "RaycastForTarget";

}  // namespace EnemyNames
