/*
 * Spins an object every unpaused frame until its first collision, then leaves the rest to
 * coroutines: the collision starts the countdown, the countdown starts the blinking, and the
 * blinking ends by destroying the object. The coroutines work on the members ttl and
 * blinkInterval, so runs that overlap share them.
 */
#include "enemies/bossSpikeHazard.h"

#include "enemies/RunPause.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace sky;

void bossSpikeHazard::Update() {
  if (RunPaused() || !shouldRotate) return;
  Move();
}

void bossSpikeHazard::Move() { transform().RotateZ(rotationDirection); }

void bossSpikeHazard::OnCollisionEnter2D(const Collision2D& /*collision*/) {
  StartCoroutine(TimeDependantCountdown());
  shouldRotate = false;
}

Coroutine bossSpikeHazard::TimeDependantCountdown() {
  while (ttl > 0) {
    // A paused frame still yields but takes nothing off ttl.
    if (!RunPaused()) ttl -= Time::deltaTime();
    co_await NextFrame{};
  }
  StartCoroutine(Blink());
}

Coroutine bossSpikeHazard::Blink() {
  // With the defaults the waits are 0.125, 0.1, 0.075, 0.05, 0.025 and about 0, each used twice.
  // The loop ends only if intervalDecay is positive.
  while (blinkInterval > kShortestBlink) {
    if (artHolder) artHolder->SetActive(false);
    blinkInterval -= intervalDecay;
    co_await WaitForSeconds(blinkInterval);
    if (artHolder) artHolder->SetActive(true);
    co_await WaitForSeconds(blinkInterval);
  }
  Destroy(gameObject());
}

void bossSpikeHazard::WriteState(StateWriter& out) const {
  out.Field("rotationDirection", rotationDirection);
  out.Field("ttl", ttl);
  out.Field("blinkInterval", blinkInterval);
  out.Field("intervalDecay", intervalDecay);
  out.Field("shouldRotate", shouldRotate);
}
