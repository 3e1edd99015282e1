#pragma once
// CannonThrowReach: marks a still cannon that fires the knight straight up. The throw carries
// the knight far above the top of the view, through floors the player has not seen yet, and
// drops it onto one of them; so every floor whose base lies within `reach` above the cannon
// is built calm: its filler places nothing (see `stageMaker::IsCalm`). Put it on the cannon's
// object (or a child at the cannon's place); it tells the stage maker when it is enabled,
// which happens while its own floor is being spawned, before the floors above it fill.
#include "platform/core/Component.h"

class CannonThrowReach : public sky::Component {
 public:
  void OnEnable() override;

  float reach = 95;  // world units above the cannon the throw can carry the knight's body
};
