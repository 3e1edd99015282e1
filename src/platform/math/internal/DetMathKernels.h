#pragma once
// The polynomial kernels and constants DetMath's functions share. Engine-internal: game code
// calls platform/math/DetMath.h. Every constant is printed by tools/detmath_constants.py.
#include <cfloat>
#include <cstdint>

static_assert(FLT_EVAL_METHOD == 0, "float and double must be evaluated in their own width");

namespace sky::DetMath::kernel {

// The bits of a float or double and back (std::bit_cast, which the web build's library lacks).
template <class To, class From>
constexpr To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

// pi/2 = kPio2Hi + kPio2HiTail: kPio2Hi carries 33 bits, so n * kPio2Hi is exact for |n| < 2^20.
inline constexpr double kPio2Hi = 0x1.921fb54400000p+0;
inline constexpr double kPio2HiTail = 0x1.0b4611a626331p-34;
// The tail split again for the double functions: pi/2 = kPio2Hi + kPio2Mid + kPio2MidTail.
inline constexpr double kPio2Mid = 0x1.0b4611a600000p-34;
inline constexpr double kPio2MidTail = 0x1.3198a2e037073p-69;
inline constexpr double kInvPio2 = 0x1.45f306dc9c883p-1;  // 2/pi
inline constexpr double kPio4 = 0x1.921fb54442d18p-1;
inline constexpr double kPio2 = 0x1.921fb54442d18p+0;
inline constexpr double kPi = 0x1.921fb54442d18p+1;
inline constexpr double kTanPio8 = 0x1.a827999fcef32p-2;  // tan(pi/8) = sqrt(2) - 1

// Rounds to the nearest integer (ties to even) for |v| < 2^51, without a library call.
inline double RoundToInt(double v) {
  constexpr double kShift = 0x1.8p52;
  return (v + kShift) - kShift;
}

// sin(r) and cos(r) for |r| <= pi/4 + a little, in double, relative error below 2^-35: the float
// functions' kernels (x + x s P(s) and 1 - s/2 + s^2 Q(s), s = r^2).
inline double SinForFloat(double r) {
  const double s = r * r;
  const double p = -0x1.555555545e0acp-3 + s * (0x1.11110def2e1c9p-7 + s * (-0x1.a013a793b98cep-13 + s * 0x1.6dbe0838a06e9p-19));
  return r + r * s * p;
}
inline double CosForFloat(double r) {
  const double s = r * r;
  const double q = 0x1.5555555502cf4p-5 + s * (-0x1.6c16bf54e7232p-10 + s * (0x1.a015c47d920acp-16 + s * -0x1.25244e23e6e3ap-22));
  return 1.0 - 0.5 * s + s * s * q;
}

// atan(u) for |u| <= tan(pi/8), in double, relative error below 2^-38: u + u s P(s), s = u^2.
inline double AtanKernel(double u) {
  const double s = u * u;
  const double p = -0x1.5555555502188p-2 +
                   s * (0x1.99999825954bep-3 +
                        s * (-0x1.2491c08b2dc95p-3 +
                             s * (0x1.c6f68737bd590p-4 +
                                  s * (-0x1.71d3c10805470p-4 + s * (0x1.24434e877a5ddp-4 + s * -0x1.4b3891ff382b2p-5)))));
  return u + u * s * p;
}

// atan(y / x) for y, x >= 0 (not both 0), in [0, pi/2], in double, with one division: below
// tan(pi/8) the kernel takes y/x itself, above 1/tan(pi/8) it takes x/y (pi/2 minus), and between
// atan(y/x) = pi/4 + atan((y - x) / (y + x)), whose sum and difference are exact for floats.
inline double AtanQuadrant(double y, double x) {
  if (y <= kTanPio8 * x) return AtanKernel(y / x);
  if (x <= kTanPio8 * y) return kPio2 - AtanKernel(x / y);
  return kPio4 + AtanKernel((y - x) / (y + x));
}

// A float's argument reduced: x = n * pi/2 + r with |r| <= pi/4 (a little more far out),
// r in double. Below 2^20 (a million radians) Cody and Waite's: n = nearest(x * 2/pi) and
// r = (x - n * kPio2Hi) - n * kPio2HiTail, where the first product and difference are exact and
// the second product is tiny, so r is good to about 2^-67 absolute, plenty for a float (no float
// below 2^20 lies closer than about 2^-29 to a multiple of pi/2). Above, ReduceLarge, exactly.
struct Reduced {
  double r;
  unsigned quadrant;  // n mod 4
};
Reduced ReduceLarge(float x);
inline Reduced ReduceFloat(float x) {
  if (x < 0x1p20f && x > -0x1p20f) {
    const double dx = x;
    const double n = RoundToInt(dx * kInvPio2);
    return {(dx - n * kPio2Hi) - n * kPio2HiTail, unsigned(int64_t(n)) & 3u};
  }
  return ReduceLarge(x);
}

}  // namespace sky::DetMath::kernel
