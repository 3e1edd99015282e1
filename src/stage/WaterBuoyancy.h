#pragma once
// WaterBuoyancy: what a deep pool does to the knight swimming in it, on top of the knight's
// own water mode (a fifth of its gravity, strokes 55 times weaker). The water carries most of
// the knight's weight and slows its vertical swim, so every stroke lifts it a few units and
// then dies away: a steady tap rhythm, slow or fast, swims up at a steady pace, and a knight
// that stops stroking sinks slowly back to the floor. Put it on the object of a "weightless"
// trigger; it acts on the collider tagged "Player" only.
#include "platform/core/Component.h"

namespace sky {
class Collider2D;
}

class WaterBuoyancy : public sky::Component {
 public:
  // The share of the swimmer's own gravity (its gravity scale × 9.81) the water carries:
  // 1 floats it where it is, 0 lets it sink as it would anyway.
  float lift = 0.9f;
  // How much of its vertical speed the swimmer loses per second, as a rate (1/s).
  float drag = 1.5f;

  // Once per physics step while the swimmer is in the water: pushes it with the lift and the
  // drag, both scaled by its mass, for the next step.
  void OnTriggerStay2D(sky::Collider2D& other) override;

  void WriteState(sky::StateWriter& out) const override;
};
