/*
 * Enters the collider in its PhysicsWorld when enabled, takes it out when disabled and has the
 * world forget it on destruction. A new trigger flag or offset is always stored, but is passed to
 * the world only while registered_ is set. The queries read the body and fixtures kept on the
 * collider.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/internal/Box2DHandles.h"

namespace sky {

Collider2D::~Collider2D() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->Forget(*this);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Another kind of contact: end the current ones and let them begin again as the new kind.
  if (registered_) {
    // registered_ implies a world, so the pointer is used without the null test the life-cycle
    // methods make.
    PhysicsWorld* world = PhysicsWorld::Of(*this);
    world->RemoveCollider(*this);
    world->AddCollider(*this);
  }
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (registered_) PhysicsWorld::Of(*this)->Rebuild(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (body_) return body_;
  return Rigidbody2D::RegisteredUp(transform());
}

Rect Collider2D::bounds() const {
  if (fixtures_.empty()) return {};
  b2AABB box = fixtures_.front()->GetAABB(0);
  for (const b2Fixture* f : fixtures_) box.Combine(f->GetAABB(0));
  constexpr float k = PhysicsWorld::kMetresPerUnit;
  // Box2D keeps a thin skin round polygons; the box reports the shape itself.
  const float skin = b2_polygonRadius;
  // The skin widens the box on both sides, so a 1 m shape measures 1 m + 2 * skin; dividing by k
  // turns metres into game units.
  return {(box.lowerBound.x + skin) / k, (box.lowerBound.y + skin) / k,
          (box.upperBound.x - box.lowerBound.x - 2 * skin) / k, (box.upperBound.y - box.lowerBound.y - 2 * skin) / k};
}

}  // namespace sky
