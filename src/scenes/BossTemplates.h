#pragma once
// The boss floors and what the bosses spawn. Every tenth floor of the climb is the one
// `platformBoss` template, which holds the dragon on floors 10, 30, 50, ... (an odd number of
// tens) and the shield boss on floors 20, 40, 60, ... It reads the floor number from the stage
// maker while it is built (a tower without a stage maker gets the dragon).
//
// A boss floor is a room two floors tall (the next floor starts kRoomHeight above its
// surface), shut at the top by a lid that is part of the boss's body: the fight must be won
// to go on. The way out, for a player:
//   dragon      when it has died its body (and the lid) goes, twenty coins shower over the
//               floor, and then the exit platforms (two ledges at kLedgeY) appear: floor,
//               ledge, next floor, a jump each.
//   shield boss its body (and the lid) goes at the end of its death bursts, and in the next
//               frame the same two exit ledges appear (BossExit).
// What hurts a boss: every collider tagged "bossHitPoint" (the dragon's head and both hands;
// the shield boss's four crystals under its hull), met by the player's solid contact, from
// below or from the side, in any move.
#include "platform/core/Template.h"
#include "platform/math/Vec2.h"
#include "scenes/FloorBuilder.h"

namespace bosses {

inline constexpr float kRoomHeight = 30;  // the next floor starts this far above the surface
inline constexpr float kLidY = 26.5f;     // the centre of the lid that shuts the room
inline constexpr sky::Vec2 kLidBox{floors::kWidth, 2.2f};
inline constexpr float kLedgeY = 14;      // the exit ledges' surface
inline constexpr float kLedgeX = 16;      // ... at ±kLedgeX
inline constexpr float kHeadY = 15.5f;      // the dragon's head at rest (its aim pivot)
inline constexpr float kCannonY = 21;     // the shield boss's hull centre

// The dragon on this floor number (floors 10, 30, 50, ...); the shield boss on the others.
bool HoldsDragon(int floorNumber);

const sky::Template& BossFloor();     // "platformBoss": the room with the boss of its floor
const sky::Template& DragonFloor();   // the dragon's room alone
const sky::Template& ShieldFloor();   // the shield boss's room alone
const sky::Template& Fireball();      // DragonBreath
const sky::Template& ShowerCoin();    // a coin of the dragon's shower: lands on floors
const sky::Template& BossSpike();     // bossSpikeHazard: falls, lands, blinks, goes
const sky::Template& PikeMan();       // the foot soldier: falls, then walks under the patrol law

}  // namespace bosses
