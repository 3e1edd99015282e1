#pragma once
// BoxCollider2D: an axis-aligned box (in the object's own axes) around the offset point.
#include "platform/physics/Collider2D.h"

namespace sky {

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

  // Width and height in the object's local units.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void AppendOutlines(std::vector<std::vector<Vec2>>& out) const override;

 private:
  Vec2 size_;
};

}  // namespace sky
