#pragma once
// The things the player's contact rules meet on the floors: coins, a coin bunch, a breakable
// block, a small kill zone, a water volume, a donkey cannon, solid and breakable ground.
#include "platform/core/Template.h"
#include "platform/math/Vec2.h"

namespace props {

const sky::Template& Coin();
const sky::Template& CoinBunch();
const sky::Template& BreakableBlock();
const sky::Template& Water();
// Dresses `o` as water of `size` centred on it: a "weightless" trigger with its tiles.
void WaterVolume(sky::GameObject& o, sky::Vec2 size);
const sky::Template& DonkeyCannon();


// What a floor surface is made of: it decides the surface's tag and its art.
enum class SurfaceKind {
  Ground,           // "ground": the plain pass-through floor
  BreakableGround,  // "breakableGround": cracked, the ground probe does not count it
};
// A floor surface from x0 to x1 whose top is at y = 0 of `parent`, passable from below
// through its "oneWayTrigger" zone.
sky::GameObject& Surface(sky::GameObject& parent, SurfaceKind kind, float x0, float x1);
// Heavy "ground" from x0 to x1, top at y = 0: solid from every side (the foot of the tower).
sky::GameObject& SolidSurface(sky::GameObject& parent, float x0, float x1);

}  // namespace props
