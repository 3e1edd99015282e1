#pragma once
// The floor templates the stage maker stacks: the plain pass-through floor and the tutorial
// floors, each teaching one control with a sign. All are made by FloorBuilder, which gives
// every floor its base (see FloorBuilder.h).
#include <vector>

#include "platform/core/Template.h"
#include "scenes/FloorBuilder.h"

namespace floors {

const sky::Template& Plain();
// Tap to jump, tap in the air to boost, swipe to turn, the action button, water and cannon.
const std::vector<sky::Template>& Tutorials();

}  // namespace floors
