/*
 * Builds rotations from an axis and an angle, turns vectors by them and blends between them.
 * Angles are taken and returned in degrees, while the trigonometry runs in radians through
 * DetMath. RotateTowards measures with Angle, then steps with Slerp, which hands near-equal
 * rotations to Lerp.
 */
#include "platform/math/Quat.h"

#include <algorithm>

namespace sky {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s, c;
  DetMath::SinCos(h, &s, &c);
  return {n.x * s, n.y * s, n.z * s, c};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::operator*(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
  Vec3 t = cross(q, v) * 2.f;
  return v + t * w + cross(q, t);
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the dot's sign is dropped; the cap at 1 keeps rounding from
  // making Acos return NaN.
  float d = std::min(std::fabs(Dot(a, b)), 1.f);
  return 2.f * DetMath::Acos(d) * Mathf::Rad2Deg;
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
  t = Mathf::Clamp01(t);
  float sign = Dot(a, b) < 0 ? -1.f : 1.f;
  Quat r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
         a.w + (b.w * sign - a.w) * t};
  return r.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
  t = Mathf::Clamp01(t);
  float cosTheta = Dot(a, b);
  Quat end = b;
  if (cosTheta < 0) {
    cosTheta = -cosTheta;
    end = {-b.x, -b.y, -b.z, -b.w};
  }
  // Close to 1, sin(theta) nears 0 and the divisions below would break down.
  if (cosTheta > 0.9995f) return Lerp(a, end, t);
  float theta = DetMath::Acos(cosTheta);
  float s = DetMath::Sin(theta);
  float wa = DetMath::Sin((1 - t) * theta) / s, wb = DetMath::Sin(t * theta) / s;
  return Quat{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb}
      .Normalized();
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 1e-4f) return to;
  // With 90 degrees between them and maxDegrees 30, t is 1/3.
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace sky
