/*
 * Computes x afresh from the clock instead of adding a step per frame, so no rounding error piles
 * up.
 */
#include "enemies/waveMasterController.h"

#include <cmath>

#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/math/DetMath.h"

using namespace sky;

void waveMasterController::Start() { targetPos = transform().localPosition(); }

void waveMasterController::Update() {
  // At 10 s the strip has slid 150 units, which wraps to 45.5.
  double x = DetMath::Fmod(Time::time() * kSpeed, double(kRepeat));
  if (x < 0) x += kRepeat;
  targetPos.x = float(x) < kRepeat ? float(x) : 0.f;  // rounding must not reach the end
  transform().SetLocalPosition(targetPos);
}

void waveMasterController::WriteState(StateWriter& out) const { out.Field("targetPos", targetPos); }
