// DetMath's float functions, and the C library names Box2D calls, routed to them.
#include <cstdint>
#include <limits>

#include "platform/math/DetMath.h"
#include "platform/math/internal/DetMathKernels.h"

namespace sky::DetMath {

using namespace kernel;

namespace {

uint32_t Magnitude(float x) { return BitCast<uint32_t>(x) & 0x7fffffffu; }
bool IsNan(float x) { return Magnitude(x) > 0x7f800000u; }
bool IsInf(float x) { return Magnitude(x) == 0x7f800000u; }
float Abs(float x) { return BitCast<float>(BitCast<uint32_t>(x) & 0x7fffffffu); }
float CopySign(float magnitude, float sign) {
  return BitCast<float>((BitCast<uint32_t>(magnitude) & 0x7fffffffu) | (BitCast<uint32_t>(sign) & 0x80000000u));
}
// Every NaN result is this one (0x7fc00000): what x - x or x + y give for NaN differs between
// machines (x86 sets the sign bit, WebAssembly may not), and a NaN's bits can reach a dump.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Below 2^-12 sin(x) and atan(x) round to x itself (their x^3 terms are under a quarter ulp),
// and so keep the sign of zero, and cos(x) rounds to 1 (x^2/2 is under half an ulp of 1): the
// same bits the polynomials give, without them, for the many objects that are not turned.
constexpr float kTiny = 0x1p-12f;

}  // namespace

void SinCos(float x, float* s, float* c) {
  if (IsNan(x) || IsInf(x)) {
    *s = *c = kNan;
    return;
  }
  if (Abs(x) < kTiny) {
    *s = x;
    *c = 1.f;
    return;
  }
  const Reduced red = ReduceFloat(x);
  const double sr = SinForFloat(red.r), cr = CosForFloat(red.r);
  // Quadrant n: sin = (sr, cr, -sr, -cr)[n], cos = (cr, -sr, -cr, sr)[n].
  const bool odd = red.quadrant & 1u;
  const double sv = odd ? cr : sr, cv = odd ? sr : cr;
  *s = float(red.quadrant & 2u ? -sv : sv);
  *c = float((red.quadrant + 1u) & 2u ? -cv : cv);
}

float Sin(float x) {
  if (IsNan(x) || IsInf(x)) return kNan;
  if (Abs(x) < kTiny) return x;
  const Reduced red = ReduceFloat(x);
  const double v = (red.quadrant & 1u) ? CosForFloat(red.r) : SinForFloat(red.r);
  return float(red.quadrant & 2u ? -v : v);
}

float Cos(float x) {
  if (IsNan(x) || IsInf(x)) return kNan;
  if (Abs(x) < kTiny) return 1.f;
  const Reduced red = ReduceFloat(x);
  const double v = (red.quadrant & 1u) ? SinForFloat(red.r) : CosForFloat(red.r);
  return float((red.quadrant + 1u) & 2u ? -v : v);
}

float Atan(float x) {
  if (IsNan(x)) return kNan;
  const float ax = Abs(x);
  if (ax < kTiny) return x;
  if (IsInf(x)) return CopySign(float(kPio2), x);
  return CopySign(float(AtanQuadrant(ax, 1.0)), x);
}

float Atan2(float y, float x) {
  if (IsNan(x) || IsNan(y)) return kNan;
  const bool xNegative = BitCast<uint32_t>(x) >> 31;
  if (y == 0) return xNegative ? CopySign(float(kPi), y) : y;  // the sign of x's zero counts too
  if (x == 0) return CopySign(float(kPio2), y);
  if (IsInf(x)) {
    if (IsInf(y)) return CopySign(float(xNegative ? 3 * kPio4 : kPio4), y);
    return xNegative ? CopySign(float(kPi), y) : CopySign(0.f, y);
  }
  if (IsInf(y)) return CopySign(float(kPio2), y);
  double a = AtanQuadrant(Abs(y), Abs(x));
  if (xNegative) a = kPi - a;
  return CopySign(float(a), y);
}

float Asin(float x) {
  if (IsNan(x)) return kNan;
  const float ax = Abs(x);
  if (ax > 1.f) return kNan;
  if (ax < kTiny) return x;
  const double cosine = __builtin_sqrt((1.0 - ax) * (1.0 + ax));
  return CopySign(float(AtanQuadrant(ax, cosine)), x);
}

float Acos(float x) {
  if (IsNan(x)) return kNan;
  const float ax = Abs(x);
  if (ax > 1.f) return kNan;
  const double sine = __builtin_sqrt((1.0 - ax) * (1.0 + ax));
  const double a = AtanQuadrant(sine, ax);
  return float(x < 0 ? kPi - a : a);
}

float Hypot(float x, float y) {
  if (IsInf(x) || IsInf(y)) return std::numeric_limits<float>::infinity();
  if (IsNan(x) || IsNan(y)) return kNan;
  const double dx = x, dy = y;
  return float(__builtin_sqrt(dx * dx + dy * dy));
}

}  // namespace sky::DetMath

// The C library's names, for Box2D (see DetMath.h, "Box2D"). They must match <math.h>'s
// declarations; this file includes no C maths header, so nothing here is taken for a built-in.
extern "C" {
float sinf(float x) noexcept { return sky::DetMath::Sin(x); }
float cosf(float x) noexcept { return sky::DetMath::Cos(x); }
void sincosf(float x, float* s, float* c) noexcept { sky::DetMath::SinCos(x, s, c); }
float atan2f(float y, float x) noexcept { return sky::DetMath::Atan2(y, x); }
}
