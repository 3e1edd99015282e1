#pragma once
// BossLid: the lid of a boss room shuts it both ways. Its solid box stops the player going up
// until the boss is beaten (the lid is part of the boss's body and goes with it); this trigger
// stops the shots of the floors above (moving hazards: a "hazard" collider on a kinematic
// body) that would otherwise rain through it into the fight. Traps standing on the floor
// above and the boss's own fire, which starts under the lid and flies down, are left alone.
#include "platform/core/Component.h"

class BossLid : public sky::Component {
 public:
  void OnTriggerEnter2D(sky::Collider2D& other) override;
};
