#pragma once
// The floor templates the stage maker stacks: the plain pass-through floor and the tutorial
// floors, each teaching one control with a sign. Every floor follows the same contract: its
// root tagged "Floor", a spawn-point marker where the next floor begins, a "trashTrigger"
// under it for the sweeper, and a floor score trigger above its surface.
#include <vector>

#include "platform/core/Template.h"

namespace floors {

// Height from one floor's surface to the next: a plain jump (about 19 units) clears it.
inline constexpr float kSpacing = 15.f;
// Wider than the view plus both wrap margins, so the runner never runs off a floor.
inline constexpr float kWidth = 60.f;

const sky::Template& Plain();
// Tap to jump, tap in the air to boost, swipe to turn, the action button, water and cannon.
const std::vector<sky::Template>& Tutorials();

}  // namespace floors
