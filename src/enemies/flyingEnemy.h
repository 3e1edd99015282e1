#pragma once
// flyingEnemy: the segmented flyer (and, with `isShark`, the shark). Flies sideways under the
// patrol law with a wide margin; its nose swings up and down and each following segment eases
// after the one before it, so the body ripples from nose to tail, while the wing flaps (not on
// the shark). It keeps moving while the run is paused.
//
// Needs `nose` to move at all; the swing, the ripple and the flap need all four segments.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class flyingEnemy : public sky::Component {
 public:
  void Start() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  // Segments and wing, set in the scene (children of the flyer).
  sky::Ref<sky::GameObject> nose, body1, body2, tail, wing1;
  bool isShark = false;  // set in the scene: the shark does not flap

  float amplitude = 0.6f;   // height of the nose's swing
  float frequency = 0.9f;   // swings per second
  float lerpSpeed = 6;      // how fast each segment follows the one before it
  float moveSpeed = 16;     // signed flying speed
  float rotateSpeed = 300;  // wing flap speed, degrees per second
  float maxAngle = -80;     // nothing reads it
  sky::Vec3 magnitude;      // the nose's step of the current frame
  sky::Vec3 body1TargetPos, body2TargetPos, tailTargetPos;  // x and z fixed on creation
  sky::Vec3 leftBounds;
  sky::Vec3 rightBounds;
  float boundsEase = 10.5f;

  // The wing sweeps from kWingRest to kWingRest + kWingSweep degrees and back.
  static constexpr float kWingRest = 270;
  static constexpr float kWingSweep = 120;

 private:
  void Animate();
  void Move();
};
