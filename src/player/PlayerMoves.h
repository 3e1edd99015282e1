#pragma once
// PlayerMoves: the move rules of the player character. A tap or the action button picks the
// move the character's state allows (fire the cannon, swim a stroke, jump, rocket boost, butt
// stomp); the bash button swings the fist. Each special move is a timed sequence started on
// the character, whose steps follow the move's design, guarded by the flags the contact
// rules read and clear. Water makes the character weightless; a pass-through floor holds it
// from above only.
#include "platform/core/Coroutine.h"

class pcControl;

class PlayerMoves {
 public:
  explicit PlayerMoves(pcControl& pc) : pc_(pc) {}

  // A tap on the play field.
  void Tap();
  void ActionButton();
  void ShoulderBashButton();

  void Jump();
  void WeightlessJump();
  void StartRocketBoost();
  void EnterDonkeyCannon();
  void FireDonkeyCannon();
  void WaterEnter();
  void WaterStay();
  void RemoveWeightless();
  // Entering a pass-through floor's zone from below.
  void EnterPassThrough();
  // Pass-through floors hold the character from above only (rules on its colliders).
  void MakeFloorsOneSided();

 private:
  sky::Coroutine RocketBoost();
  sky::Coroutine ButtStomp();
  sky::Coroutine ShoulderBash();
  sky::Coroutine DonkeyCannonShot();
  sky::Coroutine PassThrough();
  void BecomeWeightless(float animationSpeed);

  pcControl& pc_;
};
