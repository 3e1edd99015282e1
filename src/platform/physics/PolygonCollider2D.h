#pragma once
// PolygonCollider2D: a closed outline of points in the object's local units (the offset is
// added to every point). Concave outlines and outlines of more than 8 points are split into
// triangles, so any simple (non-crossing) outline works.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace sky {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

  const std::vector<Vec2>& points() const { return points_; }

 protected:
  void AppendOutlines(std::vector<std::vector<Vec2>>& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace sky
