/*
 * A small colour value type whose arithmetic works on all four channels, alpha included, and does
 * not clamp results.
 */
#pragma once
// Color: RGBA with float channels in [0, 1].
#include <cstdint>

namespace sky {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0xRRGGBB (palette entries are written this way) with an alpha in [0, 1].
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    // Hex(0xFF8000) gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0.
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f,
            float(rgb & 0xff) / 255.f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  // `t` is not clamped: 1.5 goes past `y` by half the distance and may leave [0, 1].
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace sky
