#pragma once
// The player character "pc": the knight's rig of eight body parts, its body and colliders,
// the three ground probes, the trail and the six effects, and its animation states.
#include "platform/core/Template.h"

namespace sky {
class GameObject;
}

// Builds the character under `root` (named "pc" by the scene).
void BuildPlayer(sky::GameObject& root);
