#pragma once
// PhysicsWorld: the engine side of 2D physics, over Box2D. The engine calls Step once per
// fixed step and DeliverContacts right after it; the physics components (Rigidbody2D,
// Collider2D) register themselves when enabled; game code queries through Physics2D.
//
// Units: one game unit is 0.1 Box2D metre (lengths, velocities, forces and gravity are scaled
// by 0.1 on the way in; masses are not). Box2D clamps a step's movement to 2 m, which is
// 20 game units per 0.02 s step (1000 units/s).
//
// Each step: transforms moved by game code teleport their bodies (velocity kept), pending
// shapes are built, forces are applied; Box2D steps; moving bodies write their transforms.
// A shape that changed but keeps its pieces and their corner counts (a segment moving against
// its body, a character turning round) is set anew in its own fixtures: Box2D's contacts of
// it go on, tested against the new outline, so one that still touches neither ends nor begins.
// Box2D makes no contacts between two non-dynamic bodies; those pairs (a static trigger moved
// by its transform through static shapes, a kinematic sweeper) are found here after the step
// (see NonDynamicPairs) and reported like any other contact.
//
// A collider may carry a pre-solve rule (SetPreSolve) that decides, inside each step, whether
// each of its solid contacts acts. A contact its rule turns off is no touch for the contact
// handlers either: it begins when its rule first lets it act and ends when the rule stops it.
//
// Contacts ended by removing or switching off a collider outside a step are delivered at
// once, while both colliders still exist: the surviving side gets its exit handler, the side
// being removed (or switched off with its object) gets none.
//
// Box2D bodies and fixtures are created and destroyed only outside Box2D callbacks and
// outside the Box2D step.
//
// The engine makes its world before its scene, hands it to the scene (Scene::UsePart) and ends
// it after the scene; a world that ends first unhooks every component still registered with
// it. Physics components reach the world through their scene (Of). current() is the engine's
// world (the latest one made), global because game code asks physics questions through
// Physics2D, the design's static queries, with no engine or scene in hand.
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/PreSolveContact2D.h"
#include "platform/physics/RaycastHit2D.h"

namespace sky {

class Collider2D;
class Component;
class ContactBook;
class NonDynamicPairs;
class Rigidbody2D;
class Transform;
enum class RigidbodyType2D;

class PhysicsWorld {
 public:
  static constexpr float kMetresPerUnit = 0.1f;
  // World gravity in game units/s², downward (times each body's gravity scale).
  static constexpr float kGravity = 9.81f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  // The engine's world, or nullptr when no engine runs.
  static PhysicsWorld* current();
  // The world of the scene `component` lives in (handed to the scene by its engine), or
  // nullptr: what a physics component joins and leaves.
  static PhysicsWorld* Of(const Component& component);

  // One fixed step of `dt` seconds: moves bodies and records contacts.
  void Step(float dt);
  // Delivers the contacts recorded by the last Step to the components involved.
  void DeliverContacts();
  // Physics steps taken so far.
  long stepCount() const { return step_; }

  // --- Queries (Physics2D forwards here); they see shapes as of the last step ---
  // The closest shape (triggers included) along the ray whose object's layer is in the mask.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask);
  // Colliders overlapping the circle, each once; only the first one found with `firstOnly`.
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, int layerMask, bool firstOnly);
  // Every collider with a shape whose box may overlap [lower, upper] (game units), as the last
  // step left the shapes: a superset (Box2D's broad-phase boxes are fattened), a collider once
  // for each of its shapes, and those on a body switched off (not simulated) too, whose boxes
  // stay where they were. It builds no pending shape, so a reader of the view (the agent
  // mode) leaves the world exactly as it was.
  void ForEachShapeNear(Vec2 lower, Vec2 upper, const std::function<void(Collider2D&)>& fn) const;
  // Stops (or resumes) contacts between two colliders; a current contact ends.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
  bool IsIgnoring(const Collider2D& a, const Collider2D& b) const;
  // Stops (or resumes) contacts between every collider of two layers.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool IsIgnoringLayers(int layerA, int layerB) const;
  // Whether the two colliders touch (after the last step).
  bool Touching(const Collider2D& a, const Collider2D& b) const;
  // Gives `c` a rule for its solid contacts (an empty rule removes it); it lasts until the
  // collider is freed.
  void SetPreSolve(Collider2D& c, PreSolveRule rule);

  // Every registered body (drawing reads their last step's motion).
  const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }

  // --- For the physics components ---
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void SetBodyType(Rigidbody2D& rb, RigidbodyType2D type);
  void SetSimulated(Rigidbody2D& rb, bool simulated);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  // The collider's shape changed: rebuilt before the next step or query, contacts kept.
  void Rebuild(Collider2D& c);
  // A collider or body being freed without OnDisable: drop it silently.
  void Forget(Collider2D& c);
  void Forget(Rigidbody2D& rb);

 private:
  // The Box2D side: the b2World, its listener and filter, broad-phase walks
  // (internal/PhysicsWorldImpl.h).
  struct Impl;
  friend class NonDynamicPairs;  // walks the broad-phase and asks the contact rules through Impl

  void SyncPending();
  void SyncTransforms();
  void WriteBack();
  void CreateBody(Rigidbody2D& rb);
  // `outlineKept`: only the collider's map changed since its fixtures were built, not what
  // its AppendOutlines gives.
  void Build(Collider2D& c, bool outlineKept = false);
  // A new outline of the same pieces with the same corner counts on the same body, same layer
  // and kind: set into the collider's fixtures, its contacts kept. False (nothing changed)
  // when the collider needs its fixtures built anew.
  bool Reshape(Collider2D& c, Rigidbody2D& rb, bool outlineKept);
  // Notes the fixtures' corners and the map they came from (Collider2D::setCorners_).
  static void KeepCorners(Collider2D& c, const float* m);
  // The broad-phase boxes of the bodies whose shapes were reshaped follow their new outlines.
  void SyncReshaped();
  // The collider's convex pieces (outlines too thin dropped) under the map `m`, in metres,
  // into Impl's scratch.
  void Shapes(Collider2D& c, const float* m);
  // `rebuilding`: new fixtures are built for the collider in this same step.
  void DestroyFixtures(Collider2D& c, bool rebuilding = false);
  void Detach(Collider2D& c);
  void Queue(Collider2D& c);
  void MarkMoved(Collider2D& c);
  void Unregister(Collider2D& c);
  void Unregister(Rigidbody2D& rb);
  void FlushOutsideStep();
  Rigidbody2D* FindBody(const Collider2D& c) const;
  // The map from the collider's local units to body-local game units, given the body frame
  // (kept in the collider while neither its transform nor the frame moves).
  static const float* ShapeMap(Collider2D& c, const Transform& frame);

  std::unique_ptr<Impl> impl_;
  std::unique_ptr<ContactBook> book_;
  std::unique_ptr<NonDynamicPairs> pairs_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Rigidbody2D*> newBodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> buildQueue_;
  std::vector<Collider2D*> moved_;
  std::vector<Rigidbody2D*> reshaped_;
  std::vector<std::vector<Vec2>> outlines_;  // scratch of Shapes
  std::set<std::pair<long, long>> ignored_;  // collider instance ids, smaller first
  unsigned layerMatrix_[32];
  long step_ = 0;
  bool inStep_ = false;
};

}  // namespace sky
