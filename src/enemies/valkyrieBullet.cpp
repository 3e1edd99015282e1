/*
 * The removal is booked once in Awake, so Update only has to move the shot: at 15 units a second,
 * a 1/60 s frame adds 0.25 units.
 */
#include "enemies/valkyrieBullet.h"

#include "enemies/PauseHold.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"

using namespace sky;

void valkyrieBullet::Awake() { Destroy(gameObject(), kLifetime); }

void valkyrieBullet::Update() {
  if (pauseHold_.Paused(gameObject())) return;
  transform().SetPosition(transform().position() + transform().right() * (movespeed * Time::deltaTime()));
}

void valkyrieBullet::WriteState(StateWriter& out) const { out.Field("movespeed", movespeed); }
