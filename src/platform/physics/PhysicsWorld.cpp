/*
 * Keeps game objects and a Box2D world in agreement around each physics step. Step builds what was
 * queued, pushes transforms changed by game code into Box2D, simulates, writes the motion back,
 * and then tests the pairs without a dynamic body, which Box2D leaves out. Contact callbacks only
 * record touches in the ContactBook; its handlers run later, through DeliverContacts or a flush
 * outside the step. Changes made between steps collect in lists such as newBodies_, buildQueue_
 * and moved_, which the next Step empties.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/internal/NonDynamicPairs.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace sky {
namespace {
PhysicsWorld* gCurrent = nullptr;
constexpr float kM = PhysicsWorld::kMetresPerUnit;

b2Vec2 ToB2(Vec2 v) { return {v.x * kM, v.y * kM}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x / kM, v.y / kM}; }
Collider2D* ColliderOf(const b2Fixture& f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer); }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

template <class T>
void Erase(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// The first four entries may differ by 1e-4, the two offsets by 2e-3: a change of 0.001 passes in
// a[4] but fails in a[0]. A failure makes SyncTransforms rebuild the shape.
bool SameMap(const float* a, const float* b) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-4f) return false;
  // Body-relative offsets of far-off objects carry float noise from large world positions.
  return std::fabs(a[4] - b[4]) <= 2e-3f && std::fabs(a[5] - b[5]) <= 2e-3f;
}
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0, -kGravity * kM)) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
}

// NonDynamicPairs keeps references to *impl_ and *book_, so both must be constructed before
// pairs_; the order of declaration in the class decides that.
PhysicsWorld::PhysicsWorld()
    : impl_(std::make_unique<Impl>(*this)),
      book_(std::make_unique<ContactBook>()),
      pairs_(std::make_unique<NonDynamicPairs>(*impl_, *book_)) {
  // With every bit set, all layers collide with each other at first.
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u);
  gCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Components still registered (a scene outliving its engine) must not point at freed bodies.
  for (Rigidbody2D* rb : bodies_) {
    rb->SetRegistered(false);
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  for (Collider2D* c : colliders_) {
    c->registered_ = false;
    c->body_ = nullptr;
    c->ownBody_ = nullptr;
    c->fixtures_.clear();
  }
  // With no listener, tearing down the Box2D world cannot record contacts into book_.
  impl_->world.SetContactListener(nullptr);
  // A world constructed later may have taken over. With A made before B, destroying A leaves B
  // current.
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrent; }
PhysicsWorld* PhysicsWorld::Of(const Component& component) {
  return component.gameObject().scene().part<PhysicsWorld>();
}

// --- Box2D callbacks: record only ---

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  // With a rule on either side, a solid contact starts out as stopped and is not reported;
  // PreSolve asks the rule and reports the begin once it lets the contact act. Sensors go straight
  // on, because Box2D never calls PreSolve for them.
  if (!rules.empty() && !fa->IsSensor() && !fb->IsSensor() &&
      (rules.count(ColliderOf(*fa)) || rules.count(ColliderOf(*fb)))) {
    stopped.insert(contact);
    return;
  }
  ReportBegin(*contact);
}

void PhysicsWorld::Impl::ReportBegin(b2Contact& contact) {
  b2Fixture* fa = contact.GetFixtureA();
  b2Fixture* fb = contact.GetFixtureB();
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  Vec2 normal, point;
  Vec2 va = FromB2(ba->GetLinearVelocity()), vb = FromB2(bb->GetLinearVelocity());
  if (!fa->IsSensor() && !fb->IsSensor() && contact.GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    normal = {wm.normal.x, wm.normal.y};
    point = FromB2(wm.points[0]);
    // At the contact point the velocity includes the body's spin, which the linear velocity taken
    // above does not.
    va = FromB2(ba->GetLinearVelocityFromWorldPoint(wm.points[0]));
    vb = FromB2(bb->GetLinearVelocityFromWorldPoint(wm.points[0]));
  }
  owner.book_->Began(*ColliderOf(*fa), *ColliderOf(*fb), normal, point, va, vb);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  // The entry must go now: Box2D may reuse the contact's memory, and a new contact there would
  // pass for a stopped one.
  if (!stopped.empty() && stopped.erase(contact)) return;  // never reported as a touch
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  owner.book_->Ended(*ColliderOf(*fa), *ColliderOf(*fb), FromB2(fa->GetBody()->GetLinearVelocity()),
                     FromB2(fb->GetBody()->GetLinearVelocity()));
}

namespace {
Rect ShapeBox(const b2Fixture& f) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
  // Box2D's box includes the skin on all sides, so it is taken off each edge. A box from 1.0 to
  // 2.0 with a skin of 0.01 starts at 1.01 and is 0.98 wide, before the change to game units.
  const float skin = f.GetShape()->m_radius;  // the thin skin Box2D keeps round polygons
  return {(box.lowerBound.x + skin) / kM, (box.lowerBound.y + skin) / kM,
          (box.upperBound.x - box.lowerBound.x - 2 * skin) / kM, (box.upperBound.y - box.lowerBound.y - 2 * skin) / kM};
}

PreSolveContact2D ViewFrom(const b2Fixture& own, const b2Fixture& other) {
  PreSolveContact2D view;
  view.own = ColliderOf(own);
  view.other = ColliderOf(other);
  view.ownBounds = ShapeBox(own);
  view.otherBounds = ShapeBox(other);
  view.ownVelocity = FromB2(own.GetBody()->GetLinearVelocity());
  view.otherVelocity = FromB2(other.GetBody()->GetLinearVelocity());
  return view;
}
}  // namespace

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
  // Stopped contacts matter even when no rule is left: acts then stays true below, so they are
  // released and reported as begun.
  if (rules.empty() && stopped.empty()) return;
  const b2Fixture& fa = *contact->GetFixtureA();
  const b2Fixture& fb = *contact->GetFixtureB();
  bool acts = true;
  if (auto rule = rules.find(ColliderOf(fa)); rule != rules.end() && rule->second) acts = rule->second(ViewFrom(fa, fb));
  // Both rules must agree, and the second is not asked once the first has refused.
  if (auto rule = rules.find(ColliderOf(fb)); acts && rule != rules.end() && rule->second)
    acts = rule->second(ViewFrom(fb, fa));
  // Box2D enables the contact again at every update, so the answer has to be set each time.
  contact->SetEnabled(acts);
  const bool wasStopped = stopped.count(contact) > 0;
  // Only a change of answer is recorded. For a new contact, the answers no, no, yes, yes, no give
  // one begin at the third and one end at the fifth.
  if (acts && wasStopped) {
    stopped.erase(contact);
    ReportBegin(*contact);
  } else if (!acts && !wasStopped) {
    stopped.insert(contact);
    owner.book_->Ended(*ColliderOf(fa), *ColliderOf(fb), FromB2(fa.GetBody()->GetLinearVelocity()),
                       FromB2(fb.GetBody()->GetLinearVelocity()));
  }
}

void PhysicsWorld::SetPreSolve(Collider2D& c, PreSolveRule rule) {
  // Contacts already touching are not visited here; their next PreSolve applies the new rule.
  if (rule)
    impl_->rules[&c] = std::move(rule);
  else
    impl_->rules.erase(&c);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(*fa);
  const Collider2D* b = ColliderOf(*fb);
  // Only row a is read, so both halves of the matrix must agree: for layers 3 and 5, bit 5 of row
  // 3 decides. builtLayer_ is the layer last synced, not necessarily the object's present one.
  if (!(owner.layerMatrix_[a->builtLayer_] & (1u << unsigned(b->builtLayer_)))) return false;
  return owner.ignored_.empty() || !owner.IsIgnoring(*a, *b);
}

// --- The step ---

void PhysicsWorld::Step(float dt) {
  assert(!impl_->world.IsLocked());
  inStep_ = true;
  SyncPending();
  SyncTransforms();
  // The number goes up before the simulation, so that begins found in it count as this step's and
  // trigger stays start one step later.
  book_->BeginStep(++step_);
  impl_->world.Step(dt, 8, 3);
  WriteBack();
  // Runs after WriteBack, which marks moving kinematic colliders, and before the moved_ flags are
  // cleared, since Update reads them to choose which pairs to test again.
  pairs_->Update(moved_);
  for (Collider2D* c : moved_) c->moved_ = false;
  moved_.clear();
  // Comes last, so that held pairs found touching again by Box2D or by Update are not ended.
  book_->ResolveHeld();
  inStep_ = false;
}

void PhysicsWorld::DeliverContacts() { book_->Deliver(step_); }

void PhysicsWorld::SyncPending() {
  std::vector<Rigidbody2D*> fresh;
  fresh.swap(newBodies_);
  // Bodies come before shapes, because CreateBody queues the colliders that will ride on the new
  // body.
  for (Rigidbody2D* rb : fresh) CreateBody(*rb);
  while (!buildQueue_.empty()) {
    std::vector<Collider2D*> queue;
    queue.swap(buildQueue_);
    for (Collider2D* c : queue) {
      c->queued_ = false;
      // A collider may have been unregistered while it waited in the queue.
      if (c->registered_) Build(*c);
    }
  }
  SyncReshaped();
}

void PhysicsWorld::SyncTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    const Transform& t = rb->transform();
    const Vec2 p = t.position().xy();
    const float a = t.rotationZ();
    // WriteBack stores what the transform reads after a step, so a difference here means it was
    // moved since then.
    if (p != rb->lastPos_ || a != rb->lastAngle_) {
      b->SetTransform(ToB2(p), a * Mathf::Deg2Rad);
      rb->lastPos_ = p;
      rb->lastAngle_ = a;
      // A static body never wakes its neighbours by itself, and sleeping bodies resting on it
      // would hang in the air.
      if (b->GetType() == b2_staticBody)
        impl_->WakeAround(*b);
      else
        b->SetAwake(true);
      if (b->GetType() != b2_dynamicBody)
        for (Collider2D* c : rb->colliders_) MarkMoved(*c);
    }
  }
  for (Collider2D* c : colliders_) {
    const Transform& frame = c->body_ ? c->body_->transform() : c->transform();
    if (!SameMap(ShapeMap(*c, frame), c->builtMap_)) {
      Build(*c, true);
      continue;
    }
    if (c->ownBody_) {
      const Vec2 p = frame.position().xy();
      const float a = frame.rotationZ();
      if (p != c->lastPos_ || a != c->lastAngle_) {
        c->ownBody_->SetTransform(ToB2(p), a * Mathf::Deg2Rad);
        c->lastPos_ = p;
        c->lastAngle_ = a;
        impl_->WakeAround(*c->ownBody_);
        MarkMoved(*c);
      }
    }
    if (c->gameObject().layer() != c->builtLayer_) {
      c->builtLayer_ = c->gameObject().layer();
      // Refilter makes Box2D ask ShouldCollide again in the coming step; MarkMoved does the same
      // for the pairs kept by NonDynamicPairs. Both read the builtLayer_ set above.
      for (b2Fixture* f : c->fixtures_) f->Refilter();
      MarkMoved(*c);
    }
  }
  SyncReshaped();
  // Mass and forces last: rebuilding a shape above (a turned, mirrored character) makes Box2D
  // reset the body's mass, and a body stepped with that mass ignores gravity and forces.
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (rb->massDirty_) rb->ApplyMass();
    if (rb->pendingForce_ != Vec2()) {
      b->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
      rb->pendingForce_ = {};
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    // Cleared before the skips below, so a sleeping or disabled body reports no motion.
    rb->stepMotion_ = {};
    rb->stepTurn_ = 0;
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
    const bool kinematic = b->GetType() == b2_kinematicBody;
    if (kinematic && b->GetLinearVelocity() == b2Vec2_zero && b->GetAngularVelocity() == 0) continue;
    Transform& t = rb->transform();
    const Vec2 p = FromB2(b->GetPosition());
    t.SetPosition({p.x, p.y, t.position().z});
    if (!rb->freezeRotation_) t.SetRotation(Quat::FromZ(b->GetAngle() * Mathf::Rad2Deg));
    // lastPos_ still holds where the step started (after any move by game code).
    rb->stepMotion_ = t.position().xy() - rb->lastPos_;
    // Takes the short way round: from 350 to 10 degrees the difference is -340, which becomes 20.
    rb->stepTurn_ = std::remainder(t.rotationZ() - rb->lastAngle_, 360.f);
    // Read back from the transform rather than copied from p, as rounding could otherwise look
    // like a move by game code in the next SyncTransforms.
    rb->lastPos_ = t.position().xy();
    rb->lastAngle_ = t.rotationZ();
    if (kinematic)
      for (Collider2D* c : rb->colliders_) MarkMoved(*c);
  }
}

// --- Bodies ---

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.registered_) return;
  rb.SetRegistered(true);
  bodies_.push_back(&rb);
  newBodies_.push_back(&rb);
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  rb.lastPos_ = t.position().xy();
  rb.lastAngle_ = t.rotationZ();
  def.position = ToB2(rb.lastPos_);
  def.angle = rb.lastAngle_ * Mathf::Deg2Rad;
  def.fixedRotation = rb.freezeRotation_;
  def.gravityScale = rb.gravityScale_;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = impl_->world.CreateBody(&def);
  // Mass waits for SyncTransforms, when the shapes have been built.
  rb.massDirty_ = true;
  // Colliders already on this object or under it now ride on this body.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->registered_ && c->body_ != &rb && FindBody(*c) == &rb) Queue(*c);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  Unregister(rb);
  FlushOutsideStep();
}

// Unlike RemoveBody, this does not flush, so no handler runs from here.
void PhysicsWorld::Forget(Rigidbody2D& rb) { Unregister(rb); }

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
  if (!rb.registered_) return;
  rb.SetRegistered(false);
  Erase(bodies_, &rb);
  // A body removed before its first step must leave this list too, or SyncPending would still
  // create it.
  Erase(newBodies_, &rb);
  if (rb.reshaped_) Erase(reshaped_, &rb);
  rb.reshaped_ = false;
  if (!rb.body_) return;
  // Saved while the Box2D body exists, since CreateBody starts from these fields if the component
  // is added again.
  rb.velocity_ = rb.velocity();
  rb.angularVelocity_ = rb.angularVelocity();
  std::vector<Collider2D*> riders;
  riders.swap(rb.colliders_);
  for (Collider2D* c : riders) {
    DestroyFixtures(*c);
    c->body_ = nullptr;
    if (c->registered_) Queue(*c);  // a static shape now, or on another body
  }
  impl_->world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void PhysicsWorld::SetBodyType(Rigidbody2D& rb, RigidbodyType2D type) {
  rb.type_ = type;
  if (!rb.body_ || rb.body_->GetType() == ToB2(type)) return;
  // Same shapes, other rules: contacts that go on touching are not ended and begun again.
  book_->SetHold(true);
  for (Collider2D* c : rb.colliders_)
    for (b2Fixture* f : c->fixtures_) pairs_->Remove(*f);
  // SetType destroys the body's Box2D contacts, so it has to run while the book holds ends.
  rb.body_->SetType(ToB2(type));
  book_->SetHold(false);
  rb.ApplyMass();
  // Lets the next Update find the non-dynamic pairs again before ResolveHeld would end them.
  for (Collider2D* c : rb.colliders_) MarkMoved(*c);
}

void PhysicsWorld::SetSimulated(Rigidbody2D& rb, bool simulated) {
  rb.simulated_ = simulated;
  if (!rb.body_ || rb.body_->IsEnabled() == simulated) return;
  if (!simulated)
    for (Collider2D* c : rb.colliders_)
      for (b2Fixture* f : c->fixtures_) pairs_->Remove(*f);
  // Disabling ends Box2D's own contacts; the pairs it does not know were removed just above.
  rb.body_->SetEnabled(simulated);
  if (simulated)
    for (Collider2D* c : rb.colliders_) MarkMoved(*c);
  FlushOutsideStep();
}

}  // namespace sky
