// PhysicsWorld: ray casts, overlap queries and contact rules.

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/NonDynamicPairs.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace sky {
namespace {
constexpr float kM = PhysicsWorld::kMetresPerUnit;
// An "endless" ray still needs an end point for Box2D.
constexpr float kLongestRay = 1e5f;

// Build stores the collider's address in each fixture it makes; this reads it back.
Collider2D* ColliderOf(const b2Fixture& f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer); }

// Puts the smaller id first, so ids 7 and 3 give (3, 7) in either order and a pair has one entry
// in ignored_.
std::pair<long, long> PairKey(const Collider2D& a, const Collider2D& b) {
  long x = a.instanceId(), y = b.instanceId();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}
}  // namespace

void PhysicsWorld::Impl::QueryFixtures(Vec2 lowerMetres, Vec2 upperMetres,
                                       const std::function<bool(b2Fixture&, int)>& fn) const {
  b2AABB box;
  box.lowerBound = {lowerMetres.x, lowerMetres.y};
  box.upperBound = {upperMetres.x, upperMetres.y};
  // The outer callback is put back afterwards, so a callback may start a query of its own. Box2D
  // finishes the walk inside Query, so pointing at the caller's function is enough.
  const auto* outer = queryFn;
  queryFn = &fn;
  world.GetContactManager().m_broadPhase.Query(this, box);
  queryFn = outer;
}

bool PhysicsWorld::Impl::QueryCallback(int proxyId) const {
  auto* proxy = static_cast<b2FixtureProxy*>(world.GetContactManager().m_broadPhase.GetUserData(proxyId));
  // The callback's answer goes straight to Box2D: true goes on to the next box, false ends the
  // walk.
  return (*queryFn)(*proxy->fixture, proxy->childIndex);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  // Builds waiting shapes first, so a collider changed since the last step is hit with its new
  // outline.
  SyncPending();
  const Vec2 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (dir == Vec2() || !(distance > 0)) return {};
  // An infinite distance becomes 1e5 units, which keeps the end point finite.
  const float length = std::min(distance, kLongestRay);
  b2RayCastInput input;
  input.p1 = {origin.x * kM, origin.y * kM};
  const Vec2 end = origin + dir * length;
  input.p2 = {end.x * kM, end.y * kM};
  input.maxFraction = 1;
  // Box2D hands the callback only the ray and a proxy id, so the mask and the best hit travel
  // through Impl.
  impl_->rayMask = layerMask;
  impl_->rayHit = {};
  impl_->world.GetContactManager().m_broadPhase.RayCast(impl_.get(), input);
  RaycastHit2D hit = impl_->rayHit;
  // Fractions are measured along the whole ray: 0.25 of a 40 unit ray is a distance of 10.
  if (hit) hit.distance = hit.fraction * length;
  return hit;
}

float PhysicsWorld::Impl::RayCastCallback(const b2RayCastInput& input, int proxyId) {
  auto* proxy = static_cast<b2FixtureProxy*>(world.GetContactManager().m_broadPhase.GetUserData(proxyId));
  b2Fixture& f = *proxy->fixture;
  Collider2D* c = ColliderOf(f);
  // Returning maxFraction unchanged makes the ray pass as if this shape were not there.
  if (!LayerMask::Contains(rayMask, c->gameObject().layer())) return input.maxFraction;
  b2RayCastOutput out;
  // The box was hit but perhaps not the shape. A ray that starts inside a polygon gets no hit from
  // it either.
  if (!f.RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
  const b2Vec2 p = (1.f - out.fraction) * input.p1 + out.fraction * input.p2;
  // This overwrites the earlier hit without comparing, which is right because the ray has already
  // been cut to that hit's fraction.
  rayHit.collider = c;
  rayHit.point = {p.x / kM, p.y / kM};
  rayHit.normal = {out.normal.x, out.normal.y};
  rayHit.fraction = out.fraction;
  return out.fraction;  // only closer hits from here on
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask, bool firstOnly) {
  SyncPending();
  std::vector<Collider2D*> found;
  // Refuses negative and NaN radii; a radius of 0 asks about a single point.
  if (!(radius >= 0)) return found;
  b2CircleShape circle;
  circle.m_radius = radius * kM;
  const b2Transform at({center.x * kM, center.y * kM}, b2Rot(0));
  const Vec2 c{center.x * kM, center.y * kM};
  impl_->QueryFixtures({c.x - circle.m_radius, c.y - circle.m_radius}, {c.x + circle.m_radius, c.y + circle.m_radius},
                [&](b2Fixture& f, int child) {
                  Collider2D* col = ColliderOf(f);
                  if (!LayerMask::Contains(layerMask, col->gameObject().layer())) return true;
                  // A collider with several pieces turns up once for each, and this keeps it in
                  // the result once.
                  if (std::find(found.begin(), found.end(), col) != found.end()) return true;
                  // The walk only matched fattened boxes, so the exact shape test decides. It
                  // comes last because it costs the most.
                  if (!b2TestOverlap(&circle, 0, f.GetShape(), child, at, f.GetBody()->GetTransform())) return true;
                  found.push_back(col);
                  return !firstOnly;
                });
  return found;
}

void PhysicsWorld::ForEachShapeNear(Vec2 lower, Vec2 upper, const std::function<void(Collider2D&)>& fn) const {
  impl_->QueryFixtures({lower.x * kM, lower.y * kM}, {upper.x * kM, upper.y * kM}, [&](b2Fixture& f, int) {
    // The callback runs in the middle of the walk, and later inside loops over bodies_ and
    // colliders_, so it must not add or remove bodies or colliders.
    fn(*ColliderOf(f));
    return true;
  });
  for (Rigidbody2D* rb : bodies_)  // a body switched off has no broad-phase boxes
    if (rb->body_ && !rb->body_->IsEnabled())
      for (Collider2D* c : rb->colliders_)
        if (!c->fixtures_.empty()) fn(*c);
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  // A call that changes nothing stops here and spares the refiltering.
  if (&a == &b || IsIgnoring(a, b) == ignore) return;
  if (ignore)
    ignored_.insert(PairKey(a, b));
  else
    ignored_.erase(PairKey(a, b));
  // Box2D asks the filter again at its next step; the non-dynamic pairs are re-tested after it.
  for (Collider2D* c : {&a, &b}) {
    // Refilter flags the current contacts for a new check and also touches the proxies, so a pair
    // that is allowed again can be found without moving.
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    // moved_ holds registered colliders only, as Unregister is what takes them out.
    if (c->registered_) MarkMoved(*c);
  }
}

bool PhysicsWorld::IsIgnoring(const Collider2D& a, const Collider2D& b) const {
  return ignored_.count(PairKey(a, b)) > 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31 || IsIgnoringLayers(layerA, layerB) == ignore) return;
  // A set bit means the layers collide. Both rows are kept alike: ignoring layers 3 and 5 clears
  // bit 5 in row 3 and bit 3 in row 5.
  const unsigned bitA = 1u << unsigned(layerA), bitB = 1u << unsigned(layerB);
  if (ignore) {
    layerMatrix_[layerA] &= ~bitB;
    layerMatrix_[layerB] &= ~bitA;
  } else {
    layerMatrix_[layerA] |= bitB;
    layerMatrix_[layerB] |= bitA;
  }
  // Every collider is refiltered, whatever its layer, so this costs more than ignoring a single
  // pair.
  for (Collider2D* c : colliders_) {
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    MarkMoved(*c);
  }
}

bool PhysicsWorld::IsIgnoringLayers(int layerA, int layerB) const {
  // Layers outside 0 to 31 count as not ignored; the check also keeps the array index and the
  // shift in range.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !(layerMatrix_[layerA] & (1u << unsigned(layerB)));
}

bool PhysicsWorld::Touching(const Collider2D& a, const Collider2D& b) const { return book_->Touching(a, b); }

}  // namespace sky
