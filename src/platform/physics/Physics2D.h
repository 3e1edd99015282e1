#pragma once
// Physics2D: the queries and contact rules game code uses, over the running PhysicsWorld.
// Queries see the shapes as they were at the last physics step (plus shapes enabled since).
// Triggers are hit by queries. A ray that starts inside a shape does not hit that shape.
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/PreSolveContact2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace sky {

class Collider2D;

class Physics2D {
 public:
  // Every layer except "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr int AllLayers = ~0;

  // World gravity in game units/s² (before each body's gravity scale).
  static Vec2 gravity();
  // The closest shape along the ray within `distance` whose object's layer is in the mask.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e5f,
                              int layerMask = DefaultRaycastLayers);
  // A collider overlapping the circle, or nullptr.
  static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = AllLayers);
  // Every collider overlapping the circle.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = AllLayers);
  // Stops contacts between the two colliders (a current one ends with its exit handlers), or
  // lets them happen again. Holds until either collider is freed.
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
  // The same for every collider of two layers.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  // Gives `collider` a rule that decides in every physics step whether each of its solid
  // contacts acts (see PreSolveContact2D); an empty rule removes it. A contact the rule stops
  // is no touch: OnCollisionEnter2D comes when the rule first lets it act, OnCollisionExit2D
  // when the rule stops it again. The rule lasts until the collider is freed.
  static void SetPreSolve(Collider2D& collider, PreSolveRule rule);
};

}  // namespace sky
