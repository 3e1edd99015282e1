#pragma once
// Collider2D: the shape of a scene object for physics and queries (the base of the box and
// polygon colliders). A collider on an object with a Rigidbody2D, or under one, moves with
// that body; any other collider is a static shape that follows its transform (game code may
// move it every frame). Disabled colliders and colliders of inactive objects have no shape:
// switching one off ends its contacts at once, switching it on lets them begin again at the
// next physics step. Shapes follow the object's scale (a negative x scale mirrors them).
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/physics/PhysicsHandle.h"

namespace sky {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A trigger reports overlaps (OnTrigger*) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Shift of the shape from the object's origin, in the object's local units.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The Rigidbody2D on this object or its nearest ancestor that carries this collider, or
  // nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // World bounding box of the shape as of the last physics step (empty without a shape).
  Rect bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Appends the shape as convex outlines (3..8 points each) in the object's local units,
  // offset included, before scale.
  virtual void AppendOutlines(std::vector<std::vector<Vec2>>& out) const = 0;
  // A subclass changed what AppendOutlines returns: the shape is rebuilt before the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class NonDynamicPairs;
  friend class ContactBook;

  bool isTrigger_ = false;
  Vec2 offset_;

  // Physics world bookkeeping (PhysicsWorld owns all of this).
  bool registered_ = false;       // enabled on an active object, known to the world
  bool queued_ = false;           // waiting in the world's build queue
  bool moved_ = false;            // in the world's list of shapes to re-test after this step
  Rigidbody2D* body_ = nullptr;   // the body its fixtures sit on
  BodyHandle ownBody_;            // its own static body when no Rigidbody2D carries it
  std::vector<FixtureHandle> fixtures_;
  float builtMap_[6] = {};        // collider-to-body map the fixtures were built with
  // The map as last worked out, and what it was worked out from (bit for bit): a step whose
  // inputs are the same takes it as it stands.
  struct MapInputs {
    const Transform* frame = nullptr;
    float world[6] = {};
    Vec2 framePos;
    float frameAngle = 0;
  };
  MapInputs mapFrom_;
  float map_[6] = {};
  // Each fixture's corners and centre (metres, on the body) as last worked out in full, and the
  // map they came from: a new map that only moves them shifts these.
  std::vector<Vec2> setCorners_;
  float setMap_[6] = {};
  int builtLayer_ = 0;
  Vec2 lastPos_;                  // own body: where the transform was when last synced
  float lastAngle_ = 0;
};

}  // namespace sky
