/*
 * Moves its object along world x by movespeed times the frame time and skips paused frames; its
 * removal is scheduled once, in Awake, so Update keeps no age.
 */
#include "enemies/bullet.h"

#include "enemies/PauseHold.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"

using namespace sky;

void bullet::Awake() { Destroy(gameObject(), kLifetime); }

void bullet::Update() {
  if (pauseHold_.Paused(gameObject())) return;
  transform().SetPosition(transform().position() + Vec3(movespeed * Time::deltaTime(), 0, 0));
}

void bullet::WriteState(StateWriter& out) const { out.Field("movespeed", movespeed); }
