#pragma once
// Tags: the project's tag table, like the layer table in Layers.h: every tag the world's
// colliders carry, named once. The strings are the design's own; the constants are what code
// compares. A constant whose name is not in kNames does not compile.
//
// Adding a tag: append its name to kNames and declare its constant below.
#include <array>
#include <string_view>

#include "platform/core/Tag.h"

namespace sky::Tags {

inline constexpr std::array<std::string_view, 23> kNames = {
    "Untagged", "MainCamera", "Player", "pc", "ground", "breakableGround", "enemy", "hazard",
    "breakable", "bossHitPoint", "repeatBrick", "coin", "bounceCoin", "deathTrigger", "donkeyCannon",
    "floorPoints5", "floorPoints20", "oneWayTrigger", "weightless", "eraser", "trashTrigger", "Floor",
    "gapCheck"};

// The table's tag called `name`; a name missing from the table stops the compile.
consteval Tag Of(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return Tag::FromTable(static_cast<std::uint16_t>(i));
  throw "not in the tag table";  // reached only at compile time: an unknown name is an error
}

// The engine's own.
inline constexpr Tag Untagged = Of("Untagged");
inline constexpr Tag MainCamera = Of("MainCamera");
// The player character's collider, and its sensor watched by pass-through platforms.
inline constexpr Tag Player = Of("Player");
inline constexpr Tag Pc = Of("pc");
// Floors and what stands on them.
inline constexpr Tag Ground = Of("ground");
inline constexpr Tag BreakableGround = Of("breakableGround");
inline constexpr Tag Enemy = Of("enemy");
inline constexpr Tag Hazard = Of("hazard");
inline constexpr Tag Breakable = Of("breakable");
inline constexpr Tag BossHitPoint = Of("bossHitPoint");
inline constexpr Tag RepeatBrick = Of("repeatBrick");
inline constexpr Tag Coin = Of("coin");
inline constexpr Tag BounceCoin = Of("bounceCoin");
inline constexpr Tag DeathTrigger = Of("deathTrigger");
inline constexpr Tag DonkeyCannon = Of("donkeyCannon");
inline constexpr Tag FloorPoints5 = Of("floorPoints5");
inline constexpr Tag FloorPoints20 = Of("floorPoints20");
inline constexpr Tag OneWayTrigger = Of("oneWayTrigger");
inline constexpr Tag Weightless = Of("weightless");
// Clean-up: the eraser objects, each floor's trash trigger and root, gap markers.
inline constexpr Tag Eraser = Of("eraser");
inline constexpr Tag TrashTrigger = Of("trashTrigger");
inline constexpr Tag Floor = Of("Floor");
inline constexpr Tag GapCheck = Of("gapCheck");

}  // namespace sky::Tags
