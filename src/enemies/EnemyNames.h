#pragma once
// The names the enemies meet the rest of the game by: tags, physics layers, animation states
// and repeating calls, each resolved once here so that code compares ids, not strings.
#include "platform/animation/StateId.h"
#include "platform/core/Layers.h"
#include "platform/core/Tags.h"

namespace EnemyNames {

// Tags the player's contact rules read (what touching it does).
inline constexpr sky::Tag kEnemyTag = sky::Tags::Enemy;    // defeated from the air, deadly on the ground
inline constexpr sky::Tag kHazardTag = sky::Tags::Hazard;  // deadly unless inside a cannon
// Gap markers on floors, met by the floor cannon's downward probe.
inline constexpr sky::Tag kGapCheckTag = sky::Tags::GapCheck;

// The player character's physics layer ("player"): the only one the look-aheads search.
inline constexpr int kPlayerLayer = sky::Layers::kPlayer;
// Where enemies and shots live ("Hazards"): the layer cleared around a respawn point.
inline constexpr int kEnemyLayer = sky::Layers::kHazards;

// Animation states.
inline constexpr sky::StateId kSpearWalkState{"npcSpearWalk"};
inline constexpr sky::StateId kSpearRunState{"npcSpearRun"};
inline constexpr sky::StateId kCannonIdleState{"enemyCannon_idle"};
inline constexpr sky::StateId kCannonShootState{"enemyCannon_shoot"};
inline constexpr sky::StateId kValkyrieHoverState{"npcValkyrie_hover"};

// Repeating calls (the label a call is started under).
inline constexpr const char* kRaycastForTarget = "RaycastForTarget";

}  // namespace EnemyNames
