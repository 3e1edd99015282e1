/*
 * Supplies a box's outline as four corners, counter-clockwise from the lowest, and requests a
 * rebuild only when the size really changes.
 */
#include "platform/physics/BoxCollider2D.h"

namespace sky {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::AppendOutlines(std::vector<std::vector<Vec2>>& out) const {
  const Vec2 h = size_ * 0.5f;
  const Vec2 o = offset();
  out.push_back({{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}});
}

}  // namespace sky
