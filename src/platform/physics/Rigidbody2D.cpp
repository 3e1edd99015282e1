/*
 * Keeps a body's settings in its own fields and passes them on to a Box2D body while there is one,
 * so the setters work before that body exists. On the way, lengths change between game units and
 * metres, and angles between degrees and radians. Enabling, disabling and, once there is a body,
 * changes of type or simulation go through PhysicsWorld. A count of registered bodies per object
 * lets the walk up the hierarchy pass over the others cheaply.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/Box2DHandles.h"

namespace sky {
namespace {
constexpr float kM = PhysicsWorld::kMetresPerUnit;
// How many registered bodies each object holds (objects without one are not in it).
std::unordered_map<const GameObject*, int>& Holders() {
  static std::unordered_map<const GameObject*, int> holders;
  return holders;
}
}  // namespace

void Rigidbody2D::SetRegistered(bool registered) {
  // A repeated call must not count twice, or the object's entry would outlive its last registered
  // body.
  if (registered == registered_) return;
  registered_ = registered;
  auto& holders = Holders();
  if (registered) {
    // A new entry starts at 0; an object with two registered bodies stands at 2 and keeps its
    // entry until both are gone.
    ++holders[&gameObject()];
  } else if (auto it = holders.find(&gameObject()); it != holders.end() && --it->second == 0) {
    holders.erase(it);
  }
}

Rigidbody2D* Rigidbody2D::RegisteredUp(const Transform& from) {
  const auto& holders = Holders();
  if (holders.empty()) return nullptr;
  for (const Transform* t = &from; t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    if (!holders.count(&object)) continue;  // its first body, if any, is not registered
    // The count may come from a second body on the object while the first is unregistered; the
    // walk then goes on to the parent.
    if (Rigidbody2D* rb = object.GetComponent<Rigidbody2D>(); rb && rb->registered_) return rb;
  }
  return nullptr;
}

Rigidbody2D::~Rigidbody2D() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->Forget(*this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this); world && body_)
    world->SetBodyType(*this, type);
  else
    type_ = type;
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x / kM, v.y / kM};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x * kM, velocity.y * kM});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // Box2D does not apply gravity to a sleeping body, so one at rest would ignore the new scale
    // until something woke it.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  // Zero and negative masses become 0.0001, which is also what mass() then reports.
  mass_ = std::max(mass, 1e-4f);
  if (body_) ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) {
    body_->SetFixedRotation(freeze);  // Box2D recomputes the mass from the shapes here
    ApplyMass();
  }
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (PhysicsWorld* world = PhysicsWorld::Of(*this); world && body_)
    world->SetSimulated(*this, simulated);
  else
    simulated_ = simulated;
}

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }
float Rigidbody2D::rotation() const { return transform().rotationZ(); }

void Rigidbody2D::MovePosition(Vec2 position) {
  Transform& t = transform();
  t.SetPosition({position.x, position.y, t.position().z});
}

void Rigidbody2D::AddForce(Vec2 force) { pendingForce_ += force; }

void Rigidbody2D::ApplyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Inertia as the shapes would give at our mass, so unfrozen bodies still turn sensibly.
  float area = 0, inertia = 0;
  b2Vec2 center(0, 0);
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    // At density 1 a shape's mass equals its area, and its inertia is about the body's origin, so
    // both can simply be summed.
    f->GetShape()->ComputeMass(&md, 1.f);
    area += md.mass;
    center += md.mass * md.center;
    inertia += md.I;
  }
  b2MassData data;
  data.mass = mass_;
  // Areas 1 and 3 centred at x = 0 and x = 4 balance at 12 / 4 = 3; with mass_ 2 the summed
  // inertia is scaled by 2 / 4.
  data.center = area > 0 ? (1.f / area) * center : b2Vec2(0, 0);
  data.I = area > 0 ? inertia * (mass_ / area) : 0.f;
  body_->SetMassData(&data);
}

}  // namespace sky
