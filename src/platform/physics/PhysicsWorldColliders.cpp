// PhysicsWorld: colliders, their shapes and the fixtures built from them.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/internal/NonDynamicPairs.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace sky {
namespace {
// Metres per game unit, here 0.1: lengths multiplied by it enter Box2D, so 20 units become 2 m.
constexpr float kM = PhysicsWorld::kMetresPerUnit;

b2Vec2 ToB2(Vec2 v) { return {v.x * kM, v.y * kM}; }

// Takes out every copy of the pointer and keeps the order of the rest; a pointer that is not in
// the list changes nothing.
template <class T>
void Erase(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Convex hull with near points welded; false when the outline is too thin for Box2D.
bool Hull(const b2Vec2* in, int n, b2Vec2* out, int& count) {
  // With Box2D's default slop of 0.005 this is 0.004 m, or 0.04 game units, and it grows in step
  // with the slop.
  constexpr float kWeld = 0.004f * b2_linearSlop / 0.005f;  // wider than Box2D's own weld
  // The buffer holds b2_maxPolygonVertices points, so n must not exceed that; Shapes cuts its
  // input to it.
  b2Vec2 pts[b2_maxPolygonVertices];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    bool near = false;
    for (int j = 0; j < m && !near; ++j) near = b2DistanceSquared(in[i], pts[j]) < kWeld * kWeld;
    if (!near) pts[m++] = in[i];
  }
  if (m < 3) return false;
  for (int i = 1; i < m; ++i)  // at most 8 points: insertion sort by x, then y
    for (int j = i; j > 0 && (pts[j].x < pts[j - 1].x || (pts[j].x == pts[j - 1].x && pts[j].y < pts[j - 1].y)); --j)
      std::swap(pts[j], pts[j - 1]);
  b2Vec2 h[2 * b2_maxPolygonVertices];
  int k = 0;
  auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
  // The lower chain, left to right. A turn of zero or less drops the middle point, so collinear
  // points vanish: of (0,0), (1,0), (2,0) only the ends stay.
  for (int i = 0; i < m; ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The upper chain walks back from the second-to-last point. The bound lo keeps its pops from
  // eating into the finished lower chain.
  for (int i = m - 2, lo = k + 1; i >= 0; --i) {
    while (k >= lo && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The walk ends on the point it started from, so the last entry repeats the first and is not
  // counted.
  count = k - 1;
  if (count < 3) return false;
  // The sum is twice the area: the limit of 1e-6 refuses outlines under 5e-7 square metres, which
  // is 5e-5 square game units.
  float area = 0;
  for (int i = 0; i < count; ++i) area += b2Cross(h[i], h[(i + 1) % count]);
  if (area < 1e-6f) return false;
  std::copy(h, h + count, out);
  return true;
}

}  // namespace

// --- Colliders ---

void PhysicsWorld::AddCollider(Collider2D& c) {
  // Registering twice would list the collider twice. No fixture is made here; the collider only
  // waits in the build queue.
  if (c.registered_) return;
  c.registered_ = true;
  colliders_.push_back(&c);
  Queue(c);
}

// Destroying the fixtures may end contacts, and the flush hands these out before the call returns,
// unless a step or another delivery is running.
void PhysicsWorld::RemoveCollider(Collider2D& c) {
  Unregister(c);
  FlushOutsideStep();
}

// Unlike RemoveCollider this never flushes, so no handler is called from here. The rule and the
// ignored pairs go too, as both are kept for the collider beyond its registration.
void PhysicsWorld::Forget(Collider2D& c) {
  Unregister(c);
  book_->Forget(c);
  SetPreSolve(c, nullptr);
  const long id = c.instanceId();
  for (auto it = ignored_.begin(); it != ignored_.end();)
    it = (it->first == id || it->second == id) ? ignored_.erase(it) : std::next(it);
}

// The order matters: the collider leaves the pending lists first, so none keeps a pointer to it,
// and its fixtures go before its own body, because destroying a body frees its fixtures and would
// leave fixtures_ dangling.
void PhysicsWorld::Unregister(Collider2D& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  Erase(colliders_, &c);
  if (c.queued_) Erase(buildQueue_, &c);
  if (c.moved_) Erase(moved_, &c);
  c.queued_ = c.moved_ = false;
  DestroyFixtures(c);
  if (c.ownBody_) impl_->world.DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  if (c.body_) Detach(c);
}

// An unregistered collider needs no note of the change, since AddCollider queues it in any case.
void PhysicsWorld::Rebuild(Collider2D& c) {
  if (c.registered_) Queue(c);
}

// The flag keeps a collider in the queue once, however many changes arrive before it is built.
void PhysicsWorld::Queue(Collider2D& c) {
  if (c.queued_) return;
  c.queued_ = true;
  buildQueue_.push_back(&c);
}

void PhysicsWorld::MarkMoved(Collider2D& c) {
  if (c.moved_) return;
  c.moved_ = true;
  moved_.push_back(&c);
}

// Needs a non-null body_. The body's centre and inertia come from its shapes, so losing a collider
// marks its mass data for renewal.
void PhysicsWorld::Detach(Collider2D& c) {
  Erase(c.body_->colliders_, &c);
  c.body_->massDirty_ = true;
  c.body_ = nullptr;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c, bool rebuilding) {
  for (b2Fixture* f : c.fixtures_) {
    // The pair table must hear of a fixture while it still exists. Detach keeps its pairs aside
    // for the new fixtures to take up; Remove gives them up.
    if (rebuilding)
      pairs_->Detach(*f);
    else
      pairs_->Remove(*f);
    f->GetBody()->DestroyFixture(f);
  }
  c.fixtures_.clear();
}

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) const {
  return Rigidbody2D::RegisteredUp(c.transform());
}

// Works out inverse(frame position and angle) * localToWorld. The frame's scale is not undone,
// because a Box2D body has none, so it stays in the shape. The result lives in c.map_ and is
// overwritten when an input changes.
const float* PhysicsWorld::ShapeMap(Collider2D& c, const Transform& frame) {
  const Transform::Affine m = c.transform().localToWorld();
  Collider2D::MapInputs in;
  in.frame = &frame;
  const float world[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  std::memcpy(in.world, world, sizeof world);
  in.framePos = frame.position().xy();
  in.frameAngle = frame.rotationZ();
  // Inputs are compared bit by bit, so any difference at all brings a fresh map, and equal inputs
  // give back the very same floats, which Reshape's own memcmp relies on.
  const Collider2D::MapInputs& was = c.mapFrom_;
  if (was.frame == in.frame && std::memcmp(was.world, in.world, sizeof in.world) == 0 &&
      std::memcmp(&was.framePos, &in.framePos, sizeof in.framePos) == 0 &&
      std::memcmp(&was.frameAngle, &in.frameAngle, sizeof in.frameAngle) == 0)
    return c.map_;
  c.mapFrom_ = in;
  const Vec2 p = in.framePos;
  const float angle = in.frameAngle * Mathf::Deg2Rad;
  float cs, sn;
  DetMath::SinCos(angle, &sn, &cs);
  const float dx = m.tx - p.x, dy = m.ty - p.y;
  float* out = c.map_;
  out[0] = cs * m.a + sn * m.c;
  out[1] = cs * m.b + sn * m.d;
  out[2] = -sn * m.a + cs * m.c;
  out[3] = -sn * m.b + cs * m.d;
  // For a frame at (10, 0) turned 90 degrees and a collider at (10, 5), dx is 0 and dy is 5, which
  // gives (5, 0): five units along the body's own x axis.
  out[4] = cs * dx + sn * dy;
  out[5] = -sn * dx + cs * dy;
  return out;
}

// The result stays in impl_->shapes only until the next call. It may be empty, and the collider
// then gets no fixtures.
void PhysicsWorld::Shapes(Collider2D& c, const float* m) {
  std::vector<b2PolygonShape>& out = impl_->shapes;
  out.clear();
  outlines_.clear();
  c.AppendOutlines(outlines_);
  for (const auto& outline : outlines_) {
    b2Vec2 pts[b2_maxPolygonVertices], hull[b2_maxPolygonVertices];
    int n = 0, count = 0;
    for (Vec2 p : outline) {
      if (n == b2_maxPolygonVertices) break;
      pts[n++] = ToB2({m[0] * p.x + m[1] * p.y + m[4], m[2] * p.x + m[3] * p.y + m[5]});
    }
    if (!Hull(pts, n, hull, count)) continue;  // too thin to collide with
    out.emplace_back().Set(hull, count);
  }
}

// Each fixture stores its corners and then its centroid, so a quad and a triangle take 5 + 4
// entries. Reshape walks the list in this same order.
void PhysicsWorld::KeepCorners(Collider2D& c, const float* m) {
  c.setCorners_.clear();
  for (const b2Fixture* f : c.fixtures_) {
    const auto& poly = static_cast<const b2PolygonShape&>(*f->GetShape());
    for (int i = 0; i < poly.m_count; ++i) c.setCorners_.push_back({poly.m_vertices[i].x, poly.m_vertices[i].y});
    c.setCorners_.push_back({poly.m_centroid.x, poly.m_centroid.y});
  }
  std::memcpy(c.setMap_, m, sizeof c.setMap_);
}

bool PhysicsWorld::Reshape(Collider2D& c, Rigidbody2D& rb, bool outlineKept) {
  // Only the outline moves: the same pieces with the same corners, the same kind of contact.
  if (c.gameObject().layer() != c.builtLayer_) return false;
  for (const b2Fixture* f : c.fixtures_)
    if (f->IsSensor() != c.isTrigger_) return false;
  // Entries 0 to 3 hold turn and scale, 4 and 5 the shift; only the first four must match for the
  // cheap path below.
  const float* m = ShapeMap(c, rb.transform());
  if (outlineKept && std::memcmp(m, c.setMap_, 4 * sizeof(float)) == 0) {
    // Moved, not turned nor scaled (a segment rippling under its body): the pieces shift, their
    // sides keep their normals.
    const b2Vec2 d = ToB2({m[4] - c.setMap_[4], m[5] - c.setMap_[5]});
    // The shift is always taken from the kept corners and setMap_, neither of which changes here,
    // so rounding does not pile up: x going from 20 to 23 and then 25 gives shifts of 0.3 m and
    // then 0.5 m.
    const Vec2* corner = c.setCorners_.data();
    for (b2Fixture* f : c.fixtures_) {
      auto& poly = static_cast<b2PolygonShape&>(*f->GetShape());
      for (int i = 0; i < poly.m_count; ++i, ++corner) poly.m_vertices[i] = {corner->x + d.x, corner->y + d.y};
      poly.m_centroid = {corner->x + d.x, corner->y + d.y};
      // Steps over the centroid entry to the next fixture's first corner.
      ++corner;
    }
  } else {
    Shapes(c, m);
    const std::vector<b2PolygonShape>& shapes = impl_->shapes;
    // Counts are all checked before the first shape is written, so a refusal leaves the fixtures
    // as they were for Build to replace.
    if (shapes.size() != c.fixtures_.size()) return false;
    for (size_t i = 0; i < shapes.size(); ++i)
      if (static_cast<const b2PolygonShape*>(c.fixtures_[i]->GetShape())->m_count != shapes[i].m_count) return false;
    for (size_t i = 0; i < shapes.size(); ++i) *static_cast<b2PolygonShape*>(c.fixtures_[i]->GetShape()) = shapes[i];
    KeepCorners(c, m);
  }
  std::memcpy(c.builtMap_, m, sizeof c.builtMap_);
  // Box2D's contacts of the fixtures stay, and are tested against the new outline in the
  // step; the broad-phase boxes follow it when the body is synchronised (SyncReshaped).
  if (!rb.reshaped_) {
    rb.reshaped_ = true;
    reshaped_.push_back(&rb);
  }
  // The shapes give a dynamic body its centre and inertia (its mass is ours).
  if (rb.body_->GetType() == b2_dynamicBody) rb.massDirty_ = true;
  // Box2D does not update contacts between a static body and a sleeping one, so whatever rests on
  // a changed static shape has to be woken.
  if (rb.body_->GetType() == b2_staticBody)
    impl_->WakeAround(*rb.body_);
  else
    rb.body_->SetAwake(true);
  MarkMoved(c);
  return true;
}

void PhysicsWorld::SyncReshaped() {
  for (Rigidbody2D* rb : reshaped_) {
    rb->reshaped_ = false;
    // Set where it stands: Box2D moves every fixture's broad-phase box onto its shape.
    b2Body* b = rb->body_;
    b->SetTransform(b->GetPosition(), b->GetAngle());
  }
  reshaped_.clear();
}

void PhysicsWorld::Build(Collider2D& c, bool outlineKept) {
  Rigidbody2D* rb = FindBody(c);
  // Only a collider that stays on the same body can be reshaped; every other case falls through to
  // new fixtures.
  if (!c.fixtures_.empty() && rb && rb == c.body_ && Reshape(c, *rb, outlineKept)) return;
  if (!c.fixtures_.empty()) {
    // Other pieces for the same collider: contacts that go on touching continue (Box2D's are
    // ended under a hold and begun again; the non-dynamic pairs are kept aside and found again).
    book_->SetHold(true);
    DestroyFixtures(c, true);
    book_->SetHold(false);
  }
  if (c.body_ && c.body_ != rb) Detach(c);
  b2Body* body = nullptr;
  const Transform* frame = nullptr;
  if (rb) {
    // The collider has come under a Rigidbody2D, so the static body it had to itself goes. Its
    // fixtures were destroyed above.
    if (c.ownBody_) impl_->world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    if (c.body_ != rb) {
      c.body_ = rb;
      rb->colliders_.push_back(&c);
    }
    rb->massDirty_ = true;
    body = rb->body_;
    frame = &rb->transform();
  } else {
    frame = &c.transform();
    c.lastPos_ = frame->position().xy();
    c.lastAngle_ = frame->rotationZ();
    // A collider with no Rigidbody2D above it sits on a static body of its own, which is kept and
    // moved across rebuilds.
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(c.lastPos_);
      def.angle = c.lastAngle_ * Mathf::Deg2Rad;
      c.ownBody_ = impl_->world.CreateBody(&def);
    } else {
      c.ownBody_->SetTransform(ToB2(c.lastPos_), c.lastAngle_ * Mathf::Deg2Rad);
    }
    body = c.ownBody_;
  }
  std::memcpy(c.builtMap_, ShapeMap(c, *frame), sizeof c.builtMap_);
  // Reshape compares the current layer with this one.
  c.builtLayer_ = c.gameObject().layer();
  Shapes(c, c.builtMap_);
  for (const b2PolygonShape& shape : impl_->shapes) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 0;  // our mass is set on the body, not grown from the shapes
    fd.friction = 0.4f;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D copies the shape, so the scratch can be reused. Fixtures are kept in the order of the
    // shapes, which Reshape counts on when it matches them by index.
    c.fixtures_.push_back(body->CreateFixture(&fd));
  }
  KeepCorners(c, c.builtMap_);
  if (body->GetType() == b2_staticBody)
    impl_->WakeAround(*body);
  else
    body->SetAwake(true);
  MarkMoved(c);
}

void PhysicsWorld::Impl::WakeAround(b2Body& body) {
  // Bodies that already have a contact with this one come first; the box search below adds dynamic
  // bodies that are near but have none yet.
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    // Fixtures of a disabled body have no broad-phase proxy, so GetAABB would have no box to
    // return.
    if (!body.IsEnabled()) break;
    const b2AABB& box = f->GetAABB(0);
    QueryFixtures({box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}, [](b2Fixture& g, int) {
      if (g.GetBody()->GetType() == b2_dynamicBody) g.GetBody()->SetAwake(true);
      return true;
    });
  }
}

void PhysicsWorld::FlushOutsideStep() {
  // Inside a step, or when a handler itself removes a collider, the contacts stay queued, so
  // deliveries never nest.
  if (!inStep_ && !book_->delivering()) book_->DeliverQueued();
}

}  // namespace sky
