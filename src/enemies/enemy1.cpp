/*
 * Each unpaused frame adds signed speed times frame time to x, then hands the new position to
 * PatrolLaw, which wraps it past a side of the bounds taken in Start.
 */
#include "enemies/enemy1.h"

#include "enemies/PatrolLaw.h"
#include "enemies/PauseHold.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"

using namespace sky;

void enemy1::Start() {
  // The speed goes in by address because the law may negate it; from here on its sign is the
  // walking direction.
  PatrolLaw::Start(transform(), {&travelDirection}, leftBounds, rightBounds);
}

void enemy1::Update() {
  if (pauseHold_.Paused(gameObject())) return;
  Move();
}

void enemy1::Move() {
  transform().SetPosition(transform().position() + Vec3(travelDirection * Time::deltaTime(), 0, 0));
  PatrolLaw::Wrap(transform(), leftBounds, rightBounds, boundsEase);
}

void enemy1::WriteState(StateWriter& out) const {
  out.Field("travelDirection", travelDirection);
  out.Field("leftBounds", leftBounds);
  out.Field("rightBounds", rightBounds);
  out.Field("boundsEase", boundsEase);
}
