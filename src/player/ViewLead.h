#pragma once
// ViewLead: the point the camera follows. It rides with the player's character and, while
// the character climbs, leads it upward by its climbing speed, smoothed over about a second,
// times the camera's own lag (camControl closes 0.7 of its gap a second, so a steady climb
// leaves it 1/0.7 s behind): the view keeps up with a climb instead of falling back until the
// knight runs at its top edge, so what comes from above shows in time. At rest, on a floor or
// falling, it is the character's own place.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ViewLead : public sky::Component {
 public:
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  sky::Ref<sky::GameObject> follow;  // set in the scene: the character
  float climbRate = 0;               // the smoothed upward speed, units a second

  static constexpr float kLeadTime = 1 / 0.7f;  // seconds of climb the point is ahead
  static constexpr float kSmoothing = 1.5f;     // how fast the rate follows the speed (1/s)
  static constexpr float kMaxLead = 30;         // units
};
