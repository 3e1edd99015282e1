#pragma once
// Collision2D: what OnCollisionEnter2D / OnCollisionExit2D receive, seen from the receiving
// side: `collider` is always the other side's collider.
#include "platform/math/Vec2.h"

namespace sky {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiving side's own collider
  GameObject* gameObject = nullptr;     // the other collider's object
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body (nullptr when it has none)
  // Contact normal pointing from the other collider towards the receiver (a body landing on a
  // floor gets +y). Zero on exit.
  Vec2 normal;
  // A world point of the contact (zero on exit).
  Vec2 point;
  // The other side's velocity minus the receiver's, in game units/s, when the contact began
  // (on exit: at the moment it ended).
  Vec2 relativeVelocity;
};

}  // namespace sky
