/*
 * Places its object above the followed one by the smoothed climb speed times a lead time, so the
 * lead grows and fades gradually.
 */
#include "player/ViewLead.h"

#include <algorithm>

#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody2D.h"

using namespace sky;

void ViewLead::Update() {
  if (!follow) return;
  const Rigidbody2D* body = follow->GetComponent<Rigidbody2D>();
  const float rising = body ? std::max(body->velocity().y, 0.f) : 0.f;
  climbRate = Mathf::Lerp(climbRate, rising, Mathf::Clamp01(kSmoothing * Time::deltaTime()));
  const Vec3 at = follow->transform().position();
  // The cap takes over at a rate of 21 units a second, since 21 / 0.7 is 30.
  transform().SetPosition({at.x, at.y + std::min(climbRate * kLeadTime, kMaxLead), at.z});
}

void ViewLead::WriteState(StateWriter& out) const { out.Field("climbRate", climbRate); }
