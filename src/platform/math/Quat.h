#pragma once
// Quat: a rotation. The world turns only about z, but the design speaks in quaternions
// (a rotation applied to a vector, interpolation between rotations), so they are here.
#include <cmath>

#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vec3.h"

namespace sky {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {}; }
  // A rotation by `degrees` about z (counter-clockwise seen from the camera).
  static Quat FromZ(float degrees) {
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s, c;
    DetMath::SinCos(h, &s, &c);
    return {0, 0, s, c};
  }
  // Euler angles in degrees, applied z, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat AngleAxis(float degrees, Vec3 axis);
  // The rotation about z that turns +y (up) to point along `direction`.
  static Quat LookUp(Vec2 direction) { return FromZ(DetMath::Atan2(-direction.x, direction.y) * Mathf::Rad2Deg); }

  // The z angle of this rotation in degrees, in (-180, 180].
  float ZDegrees() const { return Mathf::WrapAngle(2.f * DetMath::Atan2(z, w) * Mathf::Rad2Deg); }
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }

  Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // The vector turned by this rotation.
  Vec3 operator*(Vec3 v) const;

  static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(const Quat& a, const Quat& b);
  // Normalised linear interpolation, taking the short way; t clamped to [0, 1].
  static Quat Lerp(const Quat& a, const Quat& b, float t);
  // Spherical interpolation at constant angular speed; t clamped to [0, 1].
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  // Turns `from` towards `to` by at most `maxDegrees`.
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
};

}  // namespace sky
