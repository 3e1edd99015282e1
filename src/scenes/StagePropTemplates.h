#pragma once
// The moving and breakable props of the floors and what the fillers' pools hold besides the
// enemies: a spike trap, a spiked ball, the repeatable coin brick with its bounce coin and
// bump, a breakable ledge, the spinning donkey cannon with its arrow, the decorations one of
// which stands on a floor, and the coin bunches. Each root carries the tag the player's
// contact rules read and the physics layer the respawn clearing and look-aheads use.
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Template.h"

namespace stageprops {

// A row of spikes that sinks into its housing and rises out of it (SpikePlatform); its root
// stands on a floor's surface. A ground hazard.
const sky::Template& SpikeTrap();
// A burning block that hangs in the air: a "deathTrigger" the size of the block and its
// flames, the flames flickering.
const sky::Template& FireBlock();
// A spiked ball that hangs in the air and spins: the aerial hazard of floors without bricks.
const sky::Template& SpikeBall();
// The gold brick that throws a coin at each hit (RepeatableBrick), 2.2 units square.
const sky::Template& CoinBrick();
// The coin a brick throws: a falling body with its pick-up trigger on a child.
const sky::Template& BounceCoin();
// The brick's bump: up to 0.25 (× 4 units) and back to rest by 0.8 of the bump.
sky::AnimationCurve BumpCurve();
// A cracked ledge, `kLedgeWidth` wide, top at its origin, passable from below, that shakes
// and goes 2 s after the knight lands on it (breakablePlatform).
inline constexpr float kLedgeWidth = 10.f;  // three 12-pixel planks
const sky::Template& BreakableLedge();
// The donkey cannon that spins and bobs its aiming arrow (donkeyCannon); the knight fires
// along its x axis.
const sky::Template& RotatingCannon();
// A bush, grass, a rock, flowers or a small pine (platformDecorator); stands on a surface.
const sky::Template& Decoration();
// Coins in one of four shapes (arc, row, diamond, column), chosen by a platformDecorator.
const sky::Template& CoinBunch();

}  // namespace stageprops
