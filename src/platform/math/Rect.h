#pragma once
// Rect: an axis-aligned rectangle (x, y is the corner with the smallest coordinates).
#include "platform/math/Vec2.h"

namespace sky {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace sky
