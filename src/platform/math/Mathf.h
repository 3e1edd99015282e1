#pragma once
// Mathf: the small float helpers the game's formulas use.
#include <algorithm>
#include <cmath>

#include "platform/math/DetMath.h"

namespace sky::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Moves `current` towards `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Angle in degrees wrapped to (-180, 180].
inline float WrapAngle(float degrees) {
  float a = DetMath::Fmod(degrees, 360.f);
  if (a <= -180.f) a += 360.f;
  if (a > 180.f) a -= 360.f;
  return a;
}
// Interpolates between angles in degrees the short way round.
inline float LerpAngle(float a, float b, float t) { return a + WrapAngle(b - a) * Clamp01(t); }
inline bool Approximately(float a, float b) {
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace sky::Mathf
