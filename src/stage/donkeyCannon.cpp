/*
 * Spins the cannon and slides its arrow along local x, both by game time. Start must record the
 * arrow's rest position before Update offsets from it.
 */
#include "stage/donkeyCannon.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"

using namespace sky;

namespace {
// Runs 0 -> length -> 0 with period 2 × length.
float PingPong(float t, float length) {
  const float m = DetMath::Fmod(std::fabs(t), 2 * length);
  // With length 1, t = 1.5 gives 1 - |1.5 - 1| = 0.5, on the way back.
  return length - std::fabs(m - length);
}
// The cubic ease from `from` to `to` as t goes 0 -> 1.
float SmoothStep(float from, float to, float t) {
  t = Mathf::Clamp01(t);
  t = t * t * (3 - 2 * t);
  return from + (to - from) * t;
}
}  // namespace

void donkeyCannon::Start() {
  if (arrow) {
    arrowVector = arrow->transform().localPosition();
    startPos = arrowVector.x;
  }
  if (Random::value() > 0.5f) rotationDirection = -rotationDirection;
}

void donkeyCannon::Update() {
  transform().RotateZ(rotationDirection * Time::deltaTime());
  if (!arrow) return;
  arrowVector = arrow->transform().localPosition();
  const float phase = (float(Time::time()) + timeSeed) / frequency;
  // Measured from the rest position, not the current one, so the offset never accumulates.
  arrowVector.x = startPos + SmoothStep(0, amplitude, PingPong(phase, 1));
  arrow->transform().SetLocalPosition(arrowVector);
}
