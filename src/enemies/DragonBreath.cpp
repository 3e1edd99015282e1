/*
 * Moves the fireball by frame time but times its flicker by the real clock, with its removal
 * already scheduled in Awake.
 */
#include "enemies/DragonBreath.h"

#include "enemies/RunPause.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace sky;

void DragonBreath::Awake() { Destroy(gameObject(), kLifetime); }

void DragonBreath::Update() {
  if (RunPaused()) return;
  transform().SetPosition(transform().position() + transform().right() * (movespeed * Time::deltaTime()));
  const double now = Time::realtimeSinceStartup();
  // The default of 0.1 s is normally long past, so a new ball flips on its first unpaused frame.
  if (targetSwitchTime < now) {
    targetSwitchTime = float(now) + switchTime;
    if (art) art->flipX = !art->flipX;
  }
}

void DragonBreath::WriteState(StateWriter& out) const {
  out.Field("movespeed", movespeed);
  out.Field("switchTime", switchTime);
  out.Field("targetSwitchTime", targetSwitchTime);
}
