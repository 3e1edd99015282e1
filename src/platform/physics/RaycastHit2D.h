#pragma once
// RaycastHit2D: the result of Physics2D::Raycast; tests false when nothing was hit.
#include "platform/math/Vec2.h"

namespace sky {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // what the ray hit first, or nullptr
  Vec2 point;                      // world point of the hit
  Vec2 normal;                     // surface normal there
  float distance = 0;              // from the ray origin, in game units
  float fraction = 0;              // distance / the cast distance

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace sky
