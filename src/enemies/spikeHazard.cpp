/*
 * Rolls an object sideways between the two view bounds, turning it and adding speed times frame
 * time to x in each unpaused frame. Start takes the bounds and the direction from PatrolLaw and
 * then lowers the spike; the wrapping is done in Move itself, without the law's margin.
 */
#include "enemies/spikeHazard.h"

#include "enemies/PatrolLaw.h"
#include "enemies/PauseHold.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"

using namespace sky;

// Speed and spin are handed over together, so a reversed spike also rolls the other way.
void spikeHazard::Start() {
  // The spike is round: it turns its roll, not its art.
  if (PatrolLaw::Start(transform(), {&travelDirection, &rotationDirection}, leftBounds, rightBounds, false))
    travelleft = true;
  transform().SetPosition(transform().position() + Vec3(0, -kDropOnStart, 0));
}

void spikeHazard::Update() {
  if (pauseHold_.Paused(gameObject())) return;
  Move();
}

void spikeHazard::Move() {
  transform().RotateZ(rotationDirection);
  Vec3 p = transform().position() + Vec3(travelDirection * Time::deltaTime(), 0, 0);
  transform().SetPosition(p);
  // With bounds at -20 and 20, x = 20.3 becomes -19.9. Landing inside the bound keeps the left
  // test below from sending it straight back.
  if (rightBounds.x < p.x) transform().SetPosition({leftBounds.x + resetBuffer, p.y, p.z});
  // Read again because the wrap above may have moved the spike.
  p = transform().position();
  if (leftBounds.x > p.x) transform().SetPosition({rightBounds.x - resetBuffer, p.y, p.z});
}

void spikeHazard::WriteState(StateWriter& out) const {
  out.Field("rotationDirection", rotationDirection);
  out.Field("travelDirection", travelDirection);
  out.Field("resetBuffer", resetBuffer);
  out.Field("travelleft", travelleft);
  out.Field("leftBounds", leftBounds);
  out.Field("rightBounds", rightBounds);
}
