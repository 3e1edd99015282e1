/*
 * Moves the whole flyer sideways through its root while the segments ripple in local space beneath
 * it. Each frame the nose takes a sine step, then the height is handed down the body from segment
 * to segment, and last the root travels and wraps.
 */
#include "enemies/flyingEnemy.h"

#include <cmath>

#include "enemies/PatrolLaw.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"

using namespace sky;

namespace {
// Goes from 0 up to `length` and back down as t grows.
float PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float m = DetMath::Fmod(std::fabs(t), 2 * length);
  // With length 120, t = 150 gives 120 - |150 - 120| = 90, already on the way down.
  return length - std::fabs(m - length);
}

// `segment`'s local y eases towards `leaderY`; x and z stay at the remembered ones.
void Follow(GameObject& segment, Vec3& target, float leaderY, float factor) {
  const float y = Mathf::Lerp(segment.transform().localPosition().y, leaderY, factor);
  segment.transform().SetLocalPosition({target.x, y, target.z});
  // The eased height is stored because the next segment in the chain follows it.
  target.y = y;
}
}  // namespace

void flyingEnemy::Start() {
  // Taken before the first Animate, since Follow writes these x and z back every frame.
  if (body1) body1TargetPos = body1->transform().localPosition();
  if (body2) body2TargetPos = body2->transform().localPosition();
  if (tail) tailTargetPos = tail->transform().localPosition();
  PatrolLaw::Start(transform(), {&moveSpeed}, leftBounds, rightBounds);
}

void flyingEnemy::Update() {
  Animate();
  Move();
}

void flyingEnemy::Animate() {
  if (!nose || !body1 || !body2 || !tail) return;
  const double t = Time::time(), dt = Time::deltaTime();
  const double w = 2.0 * Mathf::PI * frequency;
  // Only the sine's change over this frame is added, so the steps sum to the swing without a
  // stored base height.
  const float k = float(amplitude * (DetMath::Sin(w * t) - DetMath::Sin(w * (t - dt))));
  const Vec3 r = nose->transform().right();
  magnitude = {r.x * k, k, r.z * k};
  nose->transform().SetLocalPosition(nose->transform().localPosition() + magnitude);

  // At 60 frames a second this is 6 / 60 = 0.1: a segment closes a tenth of its gap per frame.
  const float factor = lerpSpeed * float(dt);
  Follow(*body1, body1TargetPos, nose->transform().localPosition().y, factor);
  // body1's height is already this frame's, so the order nose, body1, body2, tail matters.
  Follow(*body2, body2TargetPos, body1TargetPos.y, factor);
  Follow(*tail, tailTargetPos, body2TargetPos.y, factor);

  if (!isShark && wing1) wing1->transform().SetLocalRotationZ(PingPong(float(t) * rotateSpeed, kWingSweep) + kWingRest);
}

void flyingEnemy::Move() {
  if (!nose) return;
  transform().SetPosition(transform().position() + transform().right() * (moveSpeed * Time::deltaTime()));
  PatrolLaw::Wrap(transform(), leftBounds, rightBounds, boundsEase);
}

void flyingEnemy::WriteState(StateWriter& out) const {
  out.Field("moveSpeed", moveSpeed);
  out.Field("isShark", isShark);
  out.Field("amplitude", amplitude);
  out.Field("frequency", frequency);
  out.Field("boundsEase", boundsEase);
  out.Field("leftBounds", leftBounds);
  out.Field("rightBounds", rightBounds);
}
