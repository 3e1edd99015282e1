#pragma once
// enemy1: the walker. Walks sideways along its floor at a constant speed under the patrol
// law, in a direction drawn on creation, and stands still while the run is paused. Its
// collider's tag decides what touching it does (the player's contact rules).
#include "enemies/PauseHold.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class enemy1 : public sky::Component {
 public:
  void Start() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  float travelDirection = 14;  // signed walking speed, units per second
  sky::Vec3 leftBounds;        // view corners taken on creation; only x is used
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;     // how far past a side of the view before it wraps

 private:
  PauseHold pauseHold_;  // its animations stand still with it in a pause
  void Move();
};
