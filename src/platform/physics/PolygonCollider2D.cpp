/*
 * Turns the collider's points into the convex pieces that PhysicsWorld builds fixtures from.
 * AppendOutlines adds the offset, passes a small convex outline on whole and sends anything else
 * through ear clipping. Pieces are appended to the caller's list and nothing is kept between
 * calls.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cstddef>

namespace sky {
namespace {

// Positive when o, a, b turn counter-clockwise: (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool IsConvex(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    // Straight corners have no turn and do not decide the direction.
    if (c == 0) continue;
    int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Needs a counter-clockwise triangle; points on an edge count as inside.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping: Box2D takes convex pieces only, and level art outlines are small.
void Triangulate(const std::vector<Vec2>& pts, std::vector<std::vector<Vec2>>& out) {
  std::vector<size_t> idx(pts.size());
  float area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    idx[i] = i;
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The ear test expects counter-clockwise order, so a clockwise outline is reversed.
  if (area < 0) idx.assign(idx.rbegin(), idx.rend());
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size() && !clipped; ++i) {
      const size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
      const Vec2 a = pts[idx[ip]], b = pts[idx[i]], c = pts[idx[in]];
      // A reflex or flat corner cannot be an ear.
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < idx.size() && empty; ++j)
        if (j != ip && j != i && j != in && InTriangle(pts[idx[j]], a, b, c)) empty = false;
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + std::ptrdiff_t(i));
      clipped = true;
    }
    if (!clipped) break;  // a self-crossing outline: keep what was clipped
  }
  // Each ear removes one corner, so a simple L of 6 points gives 3 ears and this last triangle.
  if (idx.size() == 3) out.push_back({pts[idx[0]], pts[idx[1]], pts[idx[2]]});
}

}  // namespace

void PolygonCollider2D::AppendOutlines(std::vector<std::vector<Vec2>>& out) const {
  if (points_.size() < 3) return;
  std::vector<Vec2> moved(points_);
  for (Vec2& p : moved) p += offset();
  // Eight is Box2D's usual corner limit, and Shapes would cut off further points.
  if (moved.size() <= 8 && IsConvex(moved))
    out.push_back(std::move(moved));
  else
    Triangulate(moved, out);
}

}  // namespace sky
