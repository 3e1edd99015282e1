#pragma once
// enemySpear: the spear carrier. Patrols like the walker but slower, and looks ahead once a
// second for the player; from the first sighting on it charges at its fast speed, in the
// direction it already had, with its run animation at double speed, and never slows again.
// The look-ahead runs on the engine's clock, so it goes on during a pause.
#include "enemies/PauseHold.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RepeatingCall.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit2D.h"

class enemySpear : public sky::Component {
 public:
  void Start() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  // The look-ahead (the repeating call "RaycastForTarget"): a 200-unit ray from 3 units ahead
  // of the spear towards the side it travels to, seeing only the player's layer.
  void RaycastForTarget();

  float travelDirection = 7;       // signed patrol speed
  float fastTravelDirection = 16;  // signed charge speed
  bool travelingRight = true;      // kept its rightward start direction
  sky::Vec3 leftBounds;
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;
  sky::RaycastHit2D hit;           // the last look-ahead's result
  bool hasTarget = false;          // has seen the player; never cleared
  sky::Ref<sky::Animator> anim;    // set in the scene

  static constexpr float kLookAheadOffset = 3;
  static constexpr float kLookAheadLength = 200;
  static constexpr float kLookAheadDelay = 0.1f;
  static constexpr float kLookAheadPeriod = 1;

 private:
  PauseHold pauseHold_;  // its animations stand still with it in a pause
  void Move();
  sky::RepeatingCall lookAhead_;
};
