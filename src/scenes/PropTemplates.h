#pragma once
// The things the player's contact rules meet on the floors: coins, a coin bunch, a breakable
// block, a small kill zone, a water volume, a donkey cannon, solid and breakable ground.
#include "platform/core/Template.h"
#include "platform/math/Vec2.h"

namespace props {

const sky::Template& Coin();
const sky::Template& CoinBunch();
const sky::Template& BreakableBlock();
const sky::Template& DeathZone();
const sky::Template& Water();
const sky::Template& DonkeyCannon();


// A floor surface from x0 to x1 whose top is at y = 0 of `parent`, tagged `tag` ("ground" or
// "breakableGround"), passable from below through its "oneWayTrigger" zone.
sky::GameObject& Surface(sky::GameObject& parent, const char* tag, float x0, float x1);
// Heavy "ground" from x0 to x1, top at y = 0: solid from every side (the foot of the tower).
sky::GameObject& SolidSurface(sky::GameObject& parent, float x0, float x1);

}  // namespace props
