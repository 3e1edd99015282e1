#pragma once
// PreSolveContact2D: one solid contact as a collider's pre-solve rule sees it, inside the
// physics step, just before the contact pushes (see Physics2D::SetPreSolve). The rule answers
// whether the contact acts in this step; the classic use is a one-sided platform, passed from
// below and stood on from above:
//
//   Physics2D::SetPreSolve(feet, [](const PreSolveContact2D& c) {
//     return c.ownVelocity.y <= 1 && c.ownBounds.y >= c.otherBounds.y + c.otherBounds.h - 0.5f;
//   });
#include <functional>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace sky {

class Collider2D;

struct PreSolveContact2D {
  Collider2D* own = nullptr;    // the collider the rule belongs to
  Collider2D* other = nullptr;  // the collider it touches
  // Both shapes' world boxes at this moment of the step (game units; the shape itself, not
  // the last step's box that Collider2D::bounds reports).
  Rect ownBounds, otherBounds;
  // Each body's velocity in game units per second (zero for a collider without a body).
  Vec2 ownVelocity, otherVelocity;
};

// Returns true when the contact acts in this step, false to let the two pass through each
// other in it. Only contacts that push are asked: those with a dynamic body (the contacts
// found between two non-dynamic shapes never push). Runs inside the physics step (once per touching contact and step, and again
// at a time-of-impact sub-step): it must only read and decide, and never create, remove,
// move, switch or change anything of the scene or of physics.
using PreSolveRule = std::function<bool(const PreSolveContact2D&)>;

}  // namespace sky
