#pragma once
// PatrolLaw: the travel law the patrolling and flying enemies share: a start direction drawn
// once, the view's top corners taken once on creation, and the wrap at the sides of the view.
// Each enemy keeps its own fields (`leftBounds`, `rightBounds`, `boundsEase`) and hands them in.
#include <initializer_list>

#include "platform/core/Transform.h"
#include "platform/math/Vec3.h"

class PatrolLaw {
 public:
  // True with probability one half (a uniform draw above 0.5): the enemy reverses its start
  // direction.
  static bool DrawReversal();
  // The start every patrolling enemy makes: draws the reversal; when reversed, negates each of
  // `directions` and (when `mirror`) mirrors the object; then takes the view bounds. Returns
  // whether it was reversed.
  static bool Start(sky::Transform& t, std::initializer_list<float*> directions, sky::Vec3& leftBounds,
                    sky::Vec3& rightBounds, bool mirror = true);
  // The main camera's top-left and top-right corners in world space (viewport (0, 1, 0) and
  // (1, 1, 0)); left unchanged when there is no camera.
  static void TakeViewBounds(sky::Vec3& leftBounds, sky::Vec3& rightBounds);
  // Mirrors an object sideways (negates its local scale x).
  static void Mirror(sky::Transform& t);
  // The wrap, both tests strict and the right one first: beyond right + ease the object comes
  // back exactly at left; then below left - ease it comes back at right + ease, out of view.
  // y and z are kept.
  static void Wrap(sky::Transform& t, const sky::Vec3& leftBounds, const sky::Vec3& rightBounds, float boundsEase);
};
