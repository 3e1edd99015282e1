#pragma once
// npcValkyrie: hovers where it was spawned, searches a 40-unit circle for the player once a
// second until it first finds it, then turns its aim towards the player and fires a shot at
// most every `shotDelay` seconds of real time. Once the player is more than 15 units above
// it, it lowers its aim and never looks again. Aiming and firing stop while the run is
// paused; the search and the shot timing run on their own clocks.
#include "enemies/PauseHold.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RepeatingCall.h"
#include "platform/core/Template.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider2D.h"

class npcValkyrie : public sky::Component {
 public:
  void Start() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  // The search (the repeating call "RaycastForTarget").
  void RaycastForTarget();
  void AimAtTarget();
  void Shoot();

  float travelDirection = 7;       // nothing reads it: the valkyrie stays put
  float fastTravelDirection = 16;  // nothing reads it
  sky::Vec3 leftBounds;            // taken on creation; not used afterwards
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;         // not used
  sky::Ref<sky::Collider2D> hit;   // the player's collider found by the search
  bool hasTarget = false;          // aiming at the player
  sky::Ref<sky::GameObject> target;
  sky::Ref<sky::Animator> anim;    // set in the scene
  sky::Template bulletPref;        // set in the scene: the shot, carrying valkyrieBullet
  float shotCooldown = 4;          // real time before which no shot is fired
  float shotDelay = 4;             // seconds between shots
  sky::Ref<sky::GameObject> shotPoint;  // set in the scene: the muzzle, turned with the aim
  sky::Ref<sky::GameObject> aimPivot;   // set in the scene: the part that turns to aim
  float angle = 0;                 // aim angle about z, degrees
  sky::Vec3 dir;                   // last vector from the valkyrie to the player

  static constexpr float kSearchRadius = 40;
  static constexpr float kGiveUpHeight = 15;  // the player this far above: the valkyrie gives up
  static constexpr float kTurnRate = 2;       // aim easing factor per second

 private:
  PauseHold pauseHold_;  // its animations stand still with it in a pause
  void TurnPivotTowards(float degrees);
  sky::RepeatingCall search_;
};
