#include "platform/physics/internal/NonDynamicPairs.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace sky {
namespace {
constexpr float kM = PhysicsWorld::kMetresPerUnit;
// Two shapes whose boxes stand this far apart do not touch (metres, far above the float noise
// of world positions).
constexpr float kClear = 0.01f;
bool Apart(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x > b.upperBound.x + kClear || b.lowerBound.x > a.upperBound.x + kClear ||
         a.lowerBound.y > b.upperBound.y + kClear || b.lowerBound.y > a.upperBound.y + kClear;
}

Collider2D& ColliderOf(const b2Fixture& f) { return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer); }
Vec2 Velocity(const b2Fixture& f) {
  const b2Vec2 v = f.GetBody()->GetLinearVelocity();
  return {v.x / kM, v.y / kM};
}
template <class T>
std::pair<T*, T*> Ordered(T* a, T* b) {
  return std::less<T*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
}
// An upright rectangle on an unturned body (a floor, a trigger zone, a flyer's segment): its
// core (the shape without Box2D's skin) in world metres.
bool UprightCore(const b2Fixture& f, b2AABB& core) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  const auto& poly = static_cast<const b2PolygonShape&>(*f.GetShape());
  if (xf.q.s != 0 || xf.q.c != 1 || poly.m_count != 4) return false;
  core.lowerBound = core.upperBound = poly.m_vertices[0];
  for (int i = 0; i < 4; ++i) {
    if (poly.m_normals[i].x != 0 && poly.m_normals[i].y != 0) return false;
    core.lowerBound = b2Min(core.lowerBound, poly.m_vertices[i]);
    core.upperBound = b2Max(core.upperBound, poly.m_vertices[i]);
  }
  core.lowerBound += xf.p;
  core.upperBound += xf.p;
  return true;
}
}  // namespace

NonDynamicPairs::NonDynamicPairs(PhysicsWorld::Impl& world, ContactBook& book) : world_(world), book_(book) {}

bool NonDynamicPairs::Eligible(const b2Fixture& f) {
  const b2Body* body = f.GetBody();
  return body->GetType() != b2_dynamicBody && body->IsEnabled();
}

bool NonDynamicPairs::Overlap(const b2Fixture& a, const b2Fixture& b) {
  const b2Transform& xa = a.GetBody()->GetTransform();
  const b2Transform& xb = b.GetBody()->GetTransform();
  // Shapes whose boxes (skin included) stand clearly apart cannot touch: about a fifth of the
  // candidates the broad-phase's fattened boxes give, spared the dear exact test.
  b2AABB ba, bb;
  a.GetShape()->ComputeAABB(&ba, xa, 0);
  b.GetShape()->ComputeAABB(&bb, xb, 0);
  if (Apart(ba, bb)) return false;
  b2AABB ca, cb;
  if (UprightCore(a, ca) && UprightCore(b, cb)) {
    // Two upright rectangles: their cores stand as far apart as their boxes. The same rule as
    // Box2D's overlap test: apart only by more than both skins (and a hair).
    const float gx = std::max({ca.lowerBound.x - cb.upperBound.x, cb.lowerBound.x - ca.upperBound.x, 0.f});
    const float gy = std::max({ca.lowerBound.y - cb.upperBound.y, cb.lowerBound.y - ca.upperBound.y, 0.f});
    const float skins = a.GetShape()->m_radius + b.GetShape()->m_radius;
    const float d = std::sqrt(gx * gx + gy * gy);
    return d <= skins || d <= b2_epsilon || d - skins < 10.0f * b2_epsilon;
  }
  return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, xa, xb);
}

void NonDynamicPairs::Update(const std::vector<Collider2D*>& moved) {
  for (size_t i = 0; i < pairs_.size();) {
    const Pair p = pairs_[i];
    const bool retest = ColliderOf(*p.a).moved_ || ColliderOf(*p.b).moved_;
    if (retest && (!world_.ShouldCollide(p.a, p.b) || !Overlap(*p.a, *p.b)))
      EndAt(i);
    else
      ++i;
  }
  std::sort(detached_.begin(), detached_.end());
  // The moved colliders of one body come in a row (a flyer's four segments): the broad-phase
  // is asked once for the box round all their shapes, and each shape then meets the shapes found
  // in the order its own walk of the tree would have met them.
  for (size_t i = 0; i < moved.size();) {
    const b2Body* body = BodyOf(*moved[i]);
    size_t end = i + 1;
    while (body && end < moved.size() && BodyOf(*moved[end]) == body) ++end;
    if (body && Eligible(*moved[i]->fixtures_.front())) Look(moved, i, end);
    i = end;
  }
  EndDetached();
}

const b2Body* NonDynamicPairs::BodyOf(const Collider2D& c) {
  return c.fixtures_.empty() ? nullptr : c.fixtures_.front()->GetBody();
}

void NonDynamicPairs::Look(const std::vector<Collider2D*>& moved, size_t from, size_t to) {
  b2AABB around = moved[from]->fixtures_.front()->GetAABB(0);
  for (size_t k = from; k < to; ++k)
    for (b2Fixture* f : moved[k]->fixtures_) around.Combine(f->GetAABB(0));
  const b2Body* body = moved[from]->fixtures_.front()->GetBody();
  found_.clear();
  world_.QueryFixtures({around.lowerBound.x, around.lowerBound.y}, {around.upperBound.x, around.upperBound.y},
                       [&](b2Fixture& g, int) {
                         if (g.GetBody() != body && Eligible(g)) found_.push_back(&g);
                         return true;
                       });
  for (size_t k = from; k < to; ++k) {
    for (b2Fixture* f : moved[k]->fixtures_) {
      const b2AABB& box = f->GetAABB(0);
      for (b2Fixture* g : found_) {
        // Boxes clearly apart: Overlap would say no (its boxes lie within these).
        if (Apart(box, g->GetAABB(0)) || Paired(*f, *g)) continue;
        if (world_.ShouldCollide(f, g) && Overlap(*f, *g) && !Reattach(*f, *g)) Begin(*f, *g);
      }
    }
  }
}

std::vector<size_t>& NonDynamicPairs::PlacesOf(const b2Fixture* f) {
  // A fixture's entry stays when its list empties: a shape rebuilt every step (its fixture
  // freed and the very same memory handed out again) reuses it.
  return perFixture_[f];
}

bool NonDynamicPairs::Paired(const b2Fixture& a, const b2Fixture& b) const {
  auto it = perFixture_.find(&a);
  if (it == perFixture_.end()) return false;
  for (size_t i : it->second)
    if (pairs_[i].a == &b || pairs_[i].b == &b) return true;
  return false;
}

void NonDynamicPairs::Link(b2Fixture& a, b2Fixture& b) {
  PlacesOf(&a).push_back(pairs_.size());
  PlacesOf(&b).push_back(pairs_.size());
  pairs_.push_back({&a, &b});
}

void NonDynamicPairs::Begin(b2Fixture& a, b2Fixture& b) {
  Link(a, b);
  Vec2 normal, point;
  if (!a.IsSensor() && !b.IsSensor()) {
    // Solid pair: where and which way they touch, as Box2D would report it.
    const b2Transform& xa = a.GetBody()->GetTransform();
    const b2Transform& xb = b.GetBody()->GetTransform();
    b2Manifold manifold;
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

void NonDynamicPairs::Renumber(const b2Fixture* f, size_t from, size_t to) {
  std::vector<size_t>& at = PlacesOf(f);
  auto i = std::find(at.begin(), at.end(), from);
  if (i == at.end()) return;
  if (to == kGone)
    at.erase(i);
  else
    *i = to;
}

NonDynamicPairs::Pair NonDynamicPairs::Unlink(size_t index) {
  const Pair p = pairs_[index];
  const size_t last = pairs_.size() - 1;
  Renumber(p.a, index, kGone);
  Renumber(p.b, index, kGone);
  if (index != last) {
    const Pair moved = pairs_[last];
    Renumber(moved.a, last, index);
    Renumber(moved.b, last, index);
  }
  pairs_[index] = pairs_.back();
  pairs_.pop_back();
  return p;
}

void NonDynamicPairs::EndAt(size_t index) {
  const Pair p = Unlink(index);
  book_.Ended(ColliderOf(*p.a), ColliderOf(*p.b), Velocity(*p.a), Velocity(*p.b));
}

void NonDynamicPairs::Remove(b2Fixture& fixture) {
  // The fixture's pairs end in the order a walk of the whole list from the front would end
  // them: always the lowest place first (a pair moved into a freed place from the back is met
  // there next), so the contact events come in the same order.
  for (std::vector<size_t>& at = PlacesOf(&fixture); !at.empty();) EndAt(*std::min_element(at.begin(), at.end()));
}

void NonDynamicPairs::Detach(b2Fixture& fixture) {
  // Out of the list in Remove's very order, so the pairs left stand where Remove leaves them.
  for (std::vector<size_t>& at = PlacesOf(&fixture); !at.empty();) {
    const Pair p = Unlink(*std::min_element(at.begin(), at.end()));
    const auto [a, b] = Ordered(&ColliderOf(*p.a), &ColliderOf(*p.b));
    detached_.push_back({a, b});
  }
}

bool NonDynamicPairs::Reattach(b2Fixture& a, b2Fixture& b) {
  if (detached_.empty()) return false;
  const auto [ca, cb] = Ordered(&ColliderOf(a), &ColliderOf(b));
  // Sorted by Update; a pair of colliders may have kept several fixture pairs aside.
  for (auto it = std::lower_bound(detached_.begin(), detached_.end(), Detached{ca, cb});
       it != detached_.end() && it->a == ca && it->b == cb; ++it) {
    if (it->found) continue;
    it->found = true;
    Link(a, b);
    return true;
  }
  return false;
}

void NonDynamicPairs::EndDetached() {
  if (detached_.empty()) return;
  book_.SetHold(true);
  for (const Detached& d : detached_)
    if (!d.found) book_.Ended(*d.a, *d.b, {}, {});
  book_.SetHold(false);
  detached_.clear();
}

}  // namespace sky
