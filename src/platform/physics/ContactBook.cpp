#include "platform/physics/ContactBook.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace sky {
namespace {
// Whether an object on the collider's chain (its own, a parent's, up to the top) still listens
// to trigger stays: one whose handlers were all found empty is idle for them.
bool ChainHearsStays(const Collider2D& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (!t->gameObject().idleFor(Component::kIdleTriggerStay)) return true;
  return false;
}
}  // namespace

// The smaller id goes first, so both argument orders find the same entry: ids 9 and 4 give {4, 9}
// either way.
ContactBook::Key ContactBook::KeyOf(const Collider2D& a, const Collider2D& b) {
  long x = a.instanceId(), y = b.instanceId();
  return x < y ? Key{x, y} : Key{y, x};
}

void ContactBook::Began(Collider2D& a, Collider2D& b, Vec2 normal, Vec2 point, Vec2 velocityA, Vec2 velocityB) {
  auto [it, added] = pairs_.try_emplace(KeyOf(a, b));
  Pair& p = it->second;
  if (!added) {
    // Another fixture pair of colliders that already touch, or a held pair touching again.
    ++p.touching;
    // Clearing held cancels the postponed exit, and no second enter is queued, so handlers see one
    // unbroken contact.
    p.held = false;
    return;
  }
  p.a = a;
  p.b = b;
  p.touching = 1;
  p.trigger = a.isTrigger() || b.isTrigger();
  p.beganStep = step_;
  queue_.push_back({p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, a, b, normal, point, velocityA, velocityB});
}

void ContactBook::Ended(Collider2D& a, Collider2D& b, Vec2 velocityA, Vec2 velocityB) {
  auto it = pairs_.find(KeyOf(a, b));
  if (it == pairs_.end() || it->second.touching == 0) return;
  Pair& p = it->second;
  if (--p.touching > 0) return;
  if (hold_) {
    p.held = true;
    anyHeld_ = true;
    return;
  }
  queue_.push_back({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, a, b, {}, {}, velocityA, velocityB});
  pairs_.erase(it);
  ++erased_;
}

void ContactBook::ResolveHeld() {
  if (!anyHeld_) return;
  anyHeld_ = false;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (p.held && p.touching == 0) {
      queue_.push_back({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p.a, p.b, {}, {}, {}, {}});
      it = pairs_.erase(it);
      ++erased_;
    } else {
      ++it;
    }
  }
}

void ContactBook::Deliver(long step) {
  // Stays are for the pairs that touched before this step and still do after it.
  std::vector<Stay> stays;
  stays.swap(stays_);  // the list kept from the last step, for its room
  stays.clear();
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it)
    if (it->second.trigger && it->second.touching > 0 && it->second.beganStep < step) stays.push_back({it->first, it});
  const long erased = erased_;
  Drain();
  // While the handlers took no pair out, every pair kept is where it was: no look-up needed.
  const bool kept = erased == erased_;
  for (const Stay& stay : stays) {
    auto it = kept ? stay.at : pairs_.find(stay.key);
    if (it == pairs_.end() || it->second.touching == 0) continue;  // ended by a handler
    queue_.push_back({Kind::TriggerStay, it->second.a, it->second.b, {}, {}, {}, {}});
  }
  Drain();
  stays_.swap(stays);
}

void ContactBook::DeliverQueued() { Drain(); }

void ContactBook::Drain() {
  if (delivering_) return;  // the pass already running picks up what handlers add
  delivering_ = true;
  for (size_t i = 0; i < queue_.size(); ++i) {
    Event e = std::move(queue_[i]);  // handlers may add events and move the queue
    Send(e);
  }
  queue_.clear();
  delivering_ = false;
}

void ContactBook::Forget(const Collider2D& c) {
  const long id = c.instanceId();
  for (auto it = pairs_.begin(); it != pairs_.end();)
    if (it->first.first == id || it->first.second == id) {
      it = pairs_.erase(it);
      ++erased_;
    } else {
      ++it;
    }
}

bool ContactBook::Touching(const Collider2D& a, const Collider2D& b) const {
  auto it = pairs_.find(KeyOf(a, b));
  return it != pairs_.end() && it->second.touching > 0;
}

void ContactBook::Send(const Event& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;  // a side is already freed
  // The stored normal points from a to b, so a gets it negated. With a floor as a, a body falling
  // at (0, -3) as b and normal (0, 1), the floor receives normal (0, -1) and velocity (0, -3), the
  // body (0, 1) and (0, 3).
  SendTo(*a, *b, e.kind, -e.normal, e.point, e.velocityB - e.velocityA);
  SendTo(*b, *a, e.kind, e.normal, e.point, e.velocityA - e.velocityB);
}

void ContactBook::SendTo(Collider2D& self, Collider2D& other, Kind kind, Vec2 normalToSelf, Vec2 point,
                         Vec2 relVelocity) {
  GameObject& own = self.gameObject();
  SendToObject(own, self, other, kind, normalToSelf, point, relVelocity);
  // A stay that no object up the chain would hear needs no body looked for (the walk through
  // every parent's components is the dear part of a stay): a body found there would be idle.
  if (kind == Kind::TriggerStay && !self.body_ && !ChainHearsStays(self)) return;
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own)
    SendToObject(rb->gameObject(), self, other, kind, normalToSelf, point, relVelocity);
}

void ContactBook::SendToObject(GameObject& object, Collider2D& self, Collider2D& other, Kind kind, Vec2 normalToSelf,
                               Vec2 point, Vec2 relVelocity) {
  if (kind == Kind::TriggerStay && object.idleFor(Component::kIdleTriggerStay)) return;
  Collision2D collision;
  if (kind == Kind::CollisionEnter || kind == Kind::CollisionExit)
    collision = {&other, &self, &other.gameObject(), other.attachedRigidbody(), normalToSelf, point, relVelocity};
  // Handlers may add components to this object: walk by index.
  for (size_t i = 0; i < object.components().size(); ++i) {
    if (object.pendingRemoval()) return;
    Component& c = *object.components()[i];
    if (!c.isActiveAndEnabled()) continue;
    switch (kind) {
      case Kind::CollisionEnter: c.OnCollisionEnter2D(collision); break;
      case Kind::CollisionExit: c.OnCollisionExit2D(collision); break;
      case Kind::TriggerEnter: c.OnTriggerEnter2D(other); break;
      case Kind::TriggerStay: c.OnTriggerStay2D(other); break;
      case Kind::TriggerExit: c.OnTriggerExit2D(other); break;
    }
  }
}

}  // namespace sky
