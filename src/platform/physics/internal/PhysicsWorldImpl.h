#pragma once
// PhysicsWorld::Impl: the Box2D side of the physics world. Physics module only.
// It owns the b2World and is Box2D's listener and filter; Box2D calls these handlers inside
// its Step, where they only record (bodies and fixtures are never created or destroyed here).
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/Box2DHandles.h"

namespace sky {

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
  explicit Impl(PhysicsWorld& owner);

  // --- Box2D's callbacks during its step (PhysicsWorld.cpp): record only ---
  // A contact under a collider's pre-solve rule is reported by PreSolve, which Box2D calls right
  // after BeginContact, once the rule has let it act.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void ReportBegin(b2Contact& contact);
  // The contact rules between two fixtures: layer matrix and ignored pairs.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // --- Broad-phase walks (PhysicsWorldQueries.cpp) ---
  // Calls `fn(fixture, child)` for each fixture whose box overlaps [lower, upper] (metres)
  // until it returns false.
  void QueryFixtures(Vec2 lowerMetres, Vec2 upperMetres, const std::function<bool(b2Fixture&, int)>& fn) const;
  // Called by b2DynamicTree during QueryFixtures and Raycast.
  bool QueryCallback(int proxyId) const;
  float RayCastCallback(const b2RayCastInput& input, int proxyId);

  // Box2D never wakes a sleeping body for a static shape that moved or appeared next to it:
  // wakes the dynamic bodies touching or overlapping `body` (PhysicsWorldColliders.cpp).
  void WakeAround(b2Body& body);

  PhysicsWorld& owner;
  b2World world;
  // The colliders' pre-solve rules, and the touching contacts a rule keeps from acting (those
  // are no touch for the contact handlers).
  std::unordered_map<const Collider2D*, PreSolveRule> rules;
  std::unordered_set<const b2Contact*> stopped;

  // The pieces of the shape being built or reshaped (PhysicsWorld::Shapes).
  std::vector<b2PolygonShape> shapes;

  // Query scratch (queries do not nest).
  mutable const std::function<bool(b2Fixture&, int)>* queryFn = nullptr;
  int rayMask = 0;
  RaycastHit2D rayHit;
};

}  // namespace sky
