#pragma once
// spikeHazard: the rolling spiked ball. Spins a fixed angle every frame and rolls sideways at
// a constant speed; it wraps as soon as it passes a side of the view and comes back just
// inside the other side. It starts 10 units below the point it was spawned at, and stands
// still while the run is paused.
#include "enemies/PauseHold.h"
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class spikeHazard : public sky::Component {
 public:
  void Start() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  float rotationDirection = -5;  // degrees about z added every frame (not scaled by time)
  float travelDirection = 12;    // signed rolling speed
  sky::Vec3 leftBounds;
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;       // nothing of the spike reads it
  float resetBuffer = 0.1f;      // how far inside a side of the view a wrapped spike comes back
  bool travelleft = false;       // set when the start direction was reversed; nothing reads it

  // How far below its spawn point the spike starts rolling.
  static constexpr float kDropOnStart = 10;

 private:
  PauseHold pauseHold_;  // its animations stand still with it in a pause
  void Move();
};
