#pragma once
// bossSpikeHazard: the shield boss's spiked ball. It falls by its own body and spins until it
// first lands; from then on it counts `ttl` down in unpaused game time, then blinks faster and
// faster and goes (about 0.75 s of blinking with the defaults). Every solid contact begins a
// countdown of its own on the same `ttl`, so a ball that lands twice runs out twice as fast.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class bossSpikeHazard : public sky::Component {
 public:
  void Update() override;
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;
  void WriteState(sky::StateWriter& out) const override;

  float rotationDirection = -9;      // degrees about z added every frame (not scaled by time)
  float travelDirection = 12;        // nothing reads it
  sky::Vec3 leftBounds;              // nothing reads them
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;           // nothing reads it
  float ttl = 2;                     // seconds the ball stays after it first lands
  sky::Ref<sky::GameObject> artHolder;  // set in the scene: hidden and shown to blink
  float blinkInterval = 0.15f;       // the current blink half-period, before the first decrease
  float intervalDecay = 0.025f;      // each blink is this much shorter than the one before
  bool shouldRotate = true;          // spinning until the first landing

  // Blinking stops (and the ball goes) once the half-period is this short.
  static constexpr float kShortestBlink = 0.01f;

 private:
  void Move();
  sky::Coroutine TimeDependantCountdown();
  sky::Coroutine Blink();
};
