#pragma once
// npcImp: the bobbing imp. Walks sideways under the patrol law while its height swings on a
// sine about a fixed centre (±`amplitude`, `frequency` swings a second). Unlike the walker it
// keeps moving while the run is paused.
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class npcImp : public sky::Component {
 public:
  void Start() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  float travelDirection = 7;       // signed walking speed
  float fastTravelDirection = 16;  // negated with travelDirection on creation; nothing reads it
  bool travelingRight = true;      // set on creation; nothing reads it
  sky::Vec3 leftBounds;
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;
  float amplitude = 5.5f;          // height of the swing, world units
  float frequency = 0.5f;          // swings per second
  sky::Vec3 nextMoveStep;          // the displacement of the current frame

 private:
  void Move();
};
