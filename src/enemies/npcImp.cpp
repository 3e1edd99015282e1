/*
 * Adds one displacement per frame, a constant sideways step plus a slice of a sine, then applies
 * the wrap. The wrap keeps y, so it does not disturb the swing.
 */
#include "enemies/npcImp.h"

#include <cmath>

#include "enemies/PatrolLaw.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"

using namespace sky;

void npcImp::Start() {
  // Both speeds change sign together on a reversal, and the flag records the opposite of the
  // returned result.
  travelingRight = !PatrolLaw::Start(transform(), {&travelDirection, &fastTravelDirection}, leftBounds, rightBounds);
}

void npcImp::Update() { Move(); }

void npcImp::Move() {
  // The change of amplitude × sin(2π f t) over this frame: summed over frames the height
  // follows the sine itself, whatever the frame lengths.
  const double t = Time::time(), dt = Time::deltaTime();
  const double w = 2.0 * Mathf::PI * frequency;
  // With the defaults a swing takes 2 s: from time 0 to 0.5 s the steps add up to 5.5 units.
  const float dy = float(amplitude * (DetMath::Sin(w * t) - DetMath::Sin(w * (t - dt))));
  nextMoveStep = {travelDirection * float(dt), dy, 0};
  transform().SetPosition(transform().position() + nextMoveStep);
  PatrolLaw::Wrap(transform(), leftBounds, rightBounds, boundsEase);
}

void npcImp::WriteState(StateWriter& out) const {
  out.Field("travelDirection", travelDirection);
  out.Field("travelingRight", travelingRight);
  out.Field("boundsEase", boundsEase);
  out.Field("amplitude", amplitude);
  out.Field("frequency", frequency);
  out.Field("nextMoveStep", nextMoveStep);
}
