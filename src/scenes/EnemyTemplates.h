#pragma once
// The floors' enemies and their shots, ready for the stage maker's pools and the spawners.
// Every touchable collider carries the tag the player's rules read ("enemy": defeated from
// the air, deadly on the ground; "hazard": deadly) and sits on the "Hazards" layer, which
// the respawn clears and the look-aheads (layer "player" only) never see. Each enemy's root
// owns one kinematic body: the player's rules remove that root, and an enemy of several
// colliders (the flyer, the shark) goes whole when a sweeper or clean-up volume takes any
// one of them.
//
// Where to spawn them (all art faces +x; each enemy draws its own start direction):
//   walker, spearCarrier, floorCannon  origin at the feet: spawn on the floor's top
//   imp                                 origin at its centre; it swings ±5.5 units about it
//   rollingSpike                        origin at the ball's centre; it drops 10 units on its
//                                       first frame, so spawn it kSpikeSpawnHeight above the floor
//   flyingEnemy, shark, valkyrie        origin at the body's centre, anywhere in the air (or water)
// The floor cannon moves itself to a random x in [-21, 20] (floors are whole across, so it
// does not probe for "gapCheck" markers).
#include <string_view>
#include <vector>

#include "enemies/spikeHazard.h"
#include "platform/core/Template.h"

namespace enemies {

inline constexpr float kSpikeRadius = 1.9f;
inline constexpr float kSpikeSpawnHeight = spikeHazard::kDropOnStart + kSpikeRadius;

const sky::Template& Walker();        // enemy1
const sky::Template& SpearCarrier();  // enemySpear, with "npcSpearWalk" and "npcSpearRun"
const sky::Template& Imp();           // npcImp
const sky::Template& RollingSpike();  // spikeHazard
const sky::Template& FlyingEnemy();   // flyingEnemy: nose, two body segments, tail and a wing
const sky::Template& Shark();         // flyingEnemy with isShark: no flapping, a dorsal fin
const sky::Template& Valkyrie();      // npcValkyrie, firing ValkyrieShot()
const sky::Template& ValkyrieShot();  // valkyrieBullet
const sky::Template& FloorCannon();   // enemyCannon, firing CannonShot(), with "enemyCannon_shoot"
const sky::Template& CannonShot();    // bullet

// The eight enemy templates above (shots excluded), in that order.
const std::vector<sky::Template>& Templates();
// The template whose name is `name` ("walker", "spearCarrier", "imp", "rollingSpike",
// "flyingEnemy", "shark", "valkyrie", "floorCannon", "valkyrieShot", "cannonShot"), or an
// empty template (whose spawn fails with a log line).
const sky::Template& ByName(std::string_view name);

}  // namespace enemies
