#pragma once
// enemyCannon: the floor cannon. Stands at a random place on its floor, facing the far side,
// and fires a `bullet` straight across it every 200 physics steps (the shot counter advances
// only while the run is not paused). A cannon right of the middle is mirrored and fires
// leftwards with mirrored shots.
//
// GapCheck, the probe for a floor's "gapCheck" marker under the cannon, is not called by the
// cannon itself: every floor of the climb is whole from side to side (no floor has a hole a
// cannon could stand over), so no floor carries such a marker. A floor with a hole would
// mark it, and its cannon would call GapCheck once placed.
#include "enemies/PauseHold.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/effects/ParticleSystem.h"

class enemyCannon : public sky::Component {
 public:
  void Start() override;
  void FixedUpdate() override;
  // Holds the idle breath and the recoil while the run is paused.
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  void Shoot();
  // Looks 0.5 units down from 5 units below the cannon for a "gapCheck" marker and, on one,
  // moves the cannon 10 units towards the middle of the floor. Nothing calls it today.
  void GapCheck();

  sky::Ref<sky::GameObject> nozzle;  // set in the scene: where each shot starts, and its rotation
  sky::Template bullet;              // set in the scene: the shot, carrying `bullet`
  sky::Ref<sky::GameObject> bulletHolder;  // the shot fired last
  int bulletIndex = 0;               // nothing reads it
  float shotTimer = 3;               // threshold of the shot counter
  float manualTimer = 0;             // the shot counter
  float rate = 0.015f;               // added to the counter every physics step
  bool leftCannon = true;            // stands at x <= 0 and fires towards +x
  sky::Ref<sky::Animator> anim;      // found on the cannon's own object
  sky::Ref<sky::ParticleSystem> particles;  // set in the scene: the muzzle flash
  bool checkGap = true;              // cleared by GapCheck; nothing reads it
  // The tell: the muzzle glows for the last kGlowLead seconds of the counter before each shot,
  // so a knight beside the cannon sees the shot coming; set in the scene, may be empty.
  sky::Ref<sky::GameObject> glow;
  static constexpr float kGlowLead = 0.5f;
  // Whether the next shot is due within kGlowLead seconds of physics steps.
  bool ShotDue() const;

  // The cannon's x is drawn from [kMinX, kMaxX) in whole units.
  static constexpr int kMinX = -21;
  static constexpr int kMaxX = 21;
  static constexpr float kShotLifetime = 5;
  static constexpr int kFlashParticles = 5;
  static constexpr float kGapProbeDepth = 5, kGapProbeLength = 0.5f, kGapStep = 10;

 private:
  PauseHold pauseHold_;  // its animations stand still with it in a pause
  void BecomeRightCannon();
};
