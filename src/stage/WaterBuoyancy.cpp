/*
 * Pushes the swimmer with one vertical force per physics step, lift less drag, and leaves bodies
 * that are not dynamic alone.
 */
#include "stage/WaterBuoyancy.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace sky;

namespace {
constexpr float kGravity = 9.81f;  // the world's gravity, game units/s²
}

void WaterBuoyancy::OnTriggerStay2D(Collider2D& other) {
  if (other.isTrigger() || !other.gameObject().CompareTag(Tags::Player)) return;
  Rigidbody2D* body = other.attachedRigidbody();
  if (!body || body->bodyType() != RigidbodyType2D::Dynamic) return;
  // With the defaults, gravity scale 1 and a rise of 2 units/s this is 8.83 - 3 = 5.83; sinking at
  // 2 gives 8.83 + 3 = 11.83.
  const float up = lift * body->gravityScale() * kGravity - drag * body->velocity().y;
  // Scaled by mass, so heavy and light swimmers accelerate alike.
  body->AddForce({0, up * body->mass()});
}

void WaterBuoyancy::WriteState(StateWriter& out) const {
  out.Field("lift", lift);
  out.Field("drag", drag);
}
