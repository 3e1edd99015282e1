/*
 * Finds touches between fixtures whose bodies are both kinematic or static, for which Box2D
 * creates no contacts, and reports them to the same ContactBook. Update first ends known pairs
 * that came apart, then searches around each moved collider for new ones. Begin and EndAt keep
 * pairs_, index_ and perFixture_ in step, so pairs must be added and removed only through them.
 */
#include "platform/physics/internal/NonDynamicPairs.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace sky {
namespace {
constexpr float kM = PhysicsWorld::kMetresPerUnit;

Collider2D& ColliderOf(const b2Fixture& f) { return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer); }
Vec2 Velocity(const b2Fixture& f) {
  const b2Vec2 v = f.GetBody()->GetLinearVelocity();
  return {v.x / kM, v.y / kM};
}
std::pair<b2Fixture*, b2Fixture*> Ordered(b2Fixture* a, b2Fixture* b) {
  // The built-in < gives no guaranteed order for unrelated pointers; std::less does, so a pair has
  // one key in index_.
  return std::less<b2Fixture*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
}
}  // namespace

NonDynamicPairs::NonDynamicPairs(PhysicsWorld::Impl& world, ContactBook& book) : world_(world), book_(book) {}

bool NonDynamicPairs::Eligible(const b2Fixture& f) {
  const b2Body* body = f.GetBody();
  return body->GetType() != b2_dynamicBody && body->IsEnabled();
}

bool NonDynamicPairs::Overlap(const b2Fixture& a, const b2Fixture& b) {
  return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform());
}

void NonDynamicPairs::Update(const std::vector<Collider2D*>& moved) {
  for (size_t i = 0; i < pairs_.size();) {
    const Pair p = pairs_[i];
    // Reads the moved_ flags, so the caller may clear them only after Update.
    const bool retest = ColliderOf(*p.a).moved_ || ColliderOf(*p.b).moved_;
    if (retest && (!world_.ShouldCollide(p.a, p.b) || !Overlap(*p.a, *p.b)))
      EndAt(i);
    else
      ++i;
  }
  for (Collider2D* c : moved) {
    for (b2Fixture* f : c->fixtures_) {
      if (!Eligible(*f)) continue;
      const b2AABB& box = f->GetAABB(0);
      world_.QueryFixtures({box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y},
                           [&](b2Fixture& g, int) {
                             if (g.GetBody() == f->GetBody() || !Eligible(g)) return true;
                             // Two moved colliders find each other from both sides; the index lets
                             // the pair begin only once.
                             if (index_.count(Ordered(f, &g))) return true;
                             // The box query only picks candidates; Overlap tests the real shapes.
                             if (world_.ShouldCollide(f, &g) && Overlap(*f, g)) Begin(*f, g);
                             return true;
                           });
    }
  }
}

void NonDynamicPairs::Begin(b2Fixture& a, b2Fixture& b) {
  pairs_.push_back({&a, &b});
  index_.insert(Ordered(&a, &b));
  ++perFixture_[&a];
  ++perFixture_[&b];
  Vec2 normal, point;
  if (!a.IsSensor() && !b.IsSensor()) {
    // Solid pair: where and which way they touch, as Box2D would report it.
    const b2Transform& xa = a.GetBody()->GetTransform();
    const b2Transform& xb = b.GetBody()->GetTransform();
    b2Manifold manifold;
    // The casts require both shapes to be polygons. With no manifold points, normal and point keep
    // their defaults.
    b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(a.GetShape()), xa,
                      static_cast<const b2PolygonShape*>(b.GetShape()), xb);
    if (manifold.pointCount > 0) {
      b2WorldManifold wm;
      wm.Initialize(&manifold, xa, a.GetShape()->m_radius, xb, b.GetShape()->m_radius);
      normal = {wm.normal.x, wm.normal.y};
      point = {wm.points[0].x / kM, wm.points[0].y / kM};
    }
  }
  book_.Began(ColliderOf(a), ColliderOf(b), normal, point, Velocity(a), Velocity(b));
}

void NonDynamicPairs::EndAt(size_t index) {
  const Pair p = pairs_[index];
  // The last pair fills the gap, so callers must look at the same index again instead of
  // advancing.
  pairs_[index] = pairs_.back();
  pairs_.pop_back();
  index_.erase(Ordered(p.a, p.b));
  for (b2Fixture* f : {p.a, p.b})
    if (--perFixture_[f] == 0) perFixture_.erase(f);
  book_.Ended(ColliderOf(*p.a), ColliderOf(*p.b), Velocity(*p.a), Velocity(*p.b));
}

void NonDynamicPairs::Remove(b2Fixture& fixture) {
  // Ends go through the book's usual path, so a hold set by the caller postpones their exits.
  if (!perFixture_.count(&fixture)) return;
  for (size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].a == &fixture || pairs_[i].b == &fixture)
      EndAt(i);
    else
      ++i;
  }
}

}  // namespace sky
