#pragma once
// PhysicsWorld::Impl: the Box2D side of the physics world. Physics module only.
// It owns the b2World and is Box2D's listener and filter; Box2D calls these handlers inside
// its Step, where they only record (bodies and fixtures are never created or destroyed here).
#include <functional>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/Box2DHandles.h"

namespace sky {

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
  explicit Impl(PhysicsWorld& owner);

  // --- Box2D's callbacks during its step (PhysicsWorld.cpp): record only ---
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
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

  // Query scratch (queries do not nest).
  mutable const std::function<bool(b2Fixture&, int)>* queryFn = nullptr;
  int rayMask = 0;
  RaycastHit2D rayHit;
};

}  // namespace sky
