#pragma once
// Rigidbody2D: puts its object (and the colliders on it and under it) under physics.
// A dynamic body falls and is pushed; a kinematic body moves only by its velocity; a static
// body does not move by itself. Game code may still write the transform of any body: the body
// is moved there before the next step and keeps its velocity (how the player is steered
// sideways while physics owns its fall). After each step a moving body writes its position
// (and its rotation unless frozen) back to the transform.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec2.h"
#include "platform/physics/PhysicsHandle.h"

namespace sky {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  // Linear velocity in game units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Angular velocity in degrees per second (counter-clockwise positive).
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Multiplies the world gravity (9.81 game units/s² downward) for this body.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Mass in kilograms, whatever the shapes' sizes (default 1).
  float mass() const { return mass_; }
  void SetMass(float mass);
  // No turning from contacts (default true: the game's bodies stay upright).
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Off: the body and its colliders take no part in physics or queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // World position and rotation (degrees): the transform's.
  Vec2 position() const;
  float rotation() const;
  // Moves the object to `position`; the body follows at the next step keeping its velocity.
  void MovePosition(Vec2 position);
  // How far the last physics step moved the body (game units, and degrees when it turns);
  // zero for a body that step left where it was. Drawing shows a moving body partway along
  // this motion, so frames between two steps still see it move.
  Vec2 lastStepMotion() const { return stepMotion_; }
  float lastStepTurn() const { return stepTurn_; }

  // Adds a force (game units × kg / s²) that acts during the next physics step only; forces
  // added before a step add up. One step of F changes the velocity by F / mass × 0.02.
  void AddForce(Vec2 force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  // Our mass on the Box2D body, with the inertia its shapes would give that mass.
  void ApplyMass();
  // Known to a physics world or not; every world's registered bodies are counted per object.
  void SetRegistered(bool registered);
  // The first registered body up the chain from `t` (its own object first), as a walk asking
  // each object for its body finds it; objects that hold no registered body are passed over
  // without asking their components.
  static Rigidbody2D* RegisteredUp(const Transform& t);

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_;                // until the body exists
  float angularVelocity_ = 0;    // degrees/s, until the body exists
  float gravityScale_ = 1;
  float mass_ = 1;
  bool freezeRotation_ = true;
  bool simulated_ = true;
  Vec2 pendingForce_;

  // Physics world bookkeeping.
  bool registered_ = false;
  BodyHandle body_;
  std::vector<Collider2D*> colliders_;  // whose fixtures sit on this body
  bool massDirty_ = false;
  bool reshaped_ = false;  // in the world's list of bodies whose boxes follow reshaped shapes
  Vec2 lastPos_;  // where the transform was when last synced
  float lastAngle_ = 0;
  Vec2 stepMotion_;
  float stepTurn_ = 0;
};

}  // namespace sky
