/*
 * Passes queries and contact rules on to the current PhysicsWorld, which those calls look up anew
 * each time, so nothing is kept here between them. With no current world, queries find nothing and
 * rule changes are dropped, not saved for a later world.
 */
#include "platform/physics/Physics2D.h"

#include <utility>

#include "platform/physics/PhysicsWorld.h"

namespace sky {

// kGravity is a magnitude; the minus sign points it down the y axis.
Vec2 Physics2D::gravity() { return {0, -PhysicsWorld::kGravity}; }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::current();
  return world ? world->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world) return nullptr;
  // With several colliders in the circle, the order of the world's list decides which one the
  // caller gets.
  auto found = world->OverlapCircle(center, radius, layerMask, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::current();
  return world ? world->OverlapCircle(center, radius, layerMask, false) : std::vector<Collider2D*>{};
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
  PhysicsWorld* world = PhysicsWorld::current();
  return world && world->IsIgnoring(a, b);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

void Physics2D::SetPreSolve(Collider2D& collider, PreSolveRule rule) {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->SetPreSolve(collider, std::move(rule));
}

}  // namespace sky
