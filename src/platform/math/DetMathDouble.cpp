// DetMath's double sine and cosine, and both remainders (Fmod).
#include <cstdint>
#include <limits>

#include "platform/math/DetMath.h"
#include "platform/math/internal/DetMathKernels.h"

namespace sky::DetMath {

using namespace kernel;

namespace {

// pi/2 = kPio2Hi + kPio2Mid + kPio2Low + kPio2LowTail; the first three carry 33 bits each, so
// their products with an n below 2^20 are exact.
constexpr double kPio2Low = 0x1.3198a2e000000p-69;
constexpr double kPio2LowTail = 0x1.b839a252049c1p-104;

bool IsFinite(double x) { return (BitCast<uint64_t>(x) & 0x7ff0000000000000u) != 0x7ff0000000000000u; }
double Abs(double x) { return BitCast<double>(BitCast<uint64_t>(x) & 0x7fffffffffffffffu); }

// a + b = s + err exactly, whatever their sizes.
void TwoSum(double a, double b, double& s, double& err) {
  s = a + b;
  const double bb = s - a;
  err = (a - (s - bb)) + (b - bb);
}

// x = n * pi/2 + (hi + lo), |hi + lo| <= pi/4 + a little, as a double-double (Cody and Waite in
// three exact steps below |n| = 2^20; beyond, the same steps, no longer exact).
struct Reduced2 {
  double hi, lo;
  unsigned quadrant;
};
Reduced2 Reduce(double x) {
  const double v = x * kInvPio2;
  const double av = Abs(v);
  double n = av < 0x1p52 ? (av + 0x1p52) - 0x1p52 : av;  // round to nearest, ties to even
  if (v < 0) n = -n;
  // Beyond 2^62 every double is a multiple of 1024, so of 4.
  const unsigned quadrant = Abs(n) < 0x1p62 ? unsigned(int64_t(n)) & 3u : 0u;
  double hi, lo, err;
  TwoSum(x - n * kPio2Hi, -(n * kPio2Mid), hi, lo);
  TwoSum(hi, -(n * kPio2Low), hi, err);
  lo = (lo + err) - n * kPio2LowTail;
  const double r = hi + lo;
  return {r, lo - (r - hi), quadrant};
}

// sin and cos of hi + lo (|hi| <= pi/4, |lo| tiny), relative error below 2^-56 before the last
// addition: the Chebyshev fits hi + hi s P(s) and 1 - s/2 + s^2 Q(s), corrected for lo.
double SinKernel(double hi, double lo) {
  const double s = hi * hi;
  const double p = -0x1.5555555555555p-3 +
                   s * (0x1.1111111111110p-7 +
                        s * (-0x1.a01a01a019938p-13 +
                             s * (0x1.71de3a546095bp-19 +
                                  s * (-0x1.ae645412c560cp-26 + s * (0x1.61217f0b800d5p-33 + s * -0x1.ab17d404de5b3p-41)))));
  return hi + (hi * s * p + lo * (1.0 - 0.5 * s));
}
double CosKernel(double hi, double lo) {
  const double s = hi * hi;
  const double q = 0x1.5555555555555p-5 +
                   s * (-0x1.6c16c16c16c16p-10 +
                        s * (0x1.a01a01a019d0ap-16 +
                             s * (-0x1.27e4fb7712d65p-22 +
                                  s * (0x1.1eed8deb97a97p-29 + s * (-0x1.9394ba0cd6ed5p-37 + s * 0x1.ab785b00b4646p-45)))));
  const double half = 0.5 * s, w = 1.0 - half;
  return w + (((1.0 - w) - half) + (s * s * q - hi * lo));
}

}  // namespace

double Sin(double x) {
  if (!IsFinite(x)) return std::numeric_limits<double>::quiet_NaN();  // one NaN everywhere
  if (Abs(x) < 0x1p-27) return x;  // x^3/6 is below a quarter ulp of x
  const Reduced2 red = Reduce(x);
  const double v = (red.quadrant & 1u) ? CosKernel(red.hi, red.lo) : SinKernel(red.hi, red.lo);
  return red.quadrant & 2u ? -v : v;
}

double Cos(double x) {
  if (!IsFinite(x)) return std::numeric_limits<double>::quiet_NaN();  // one NaN everywhere
  const Reduced2 red = Reduce(x);
  const double v = (red.quadrant & 1u) ? SinKernel(red.hi, red.lo) : CosKernel(red.hi, red.lo);
  return (red.quadrant + 1u) & 2u ? -v : v;
}

// Both remainders: |x| = q |y| + r with 0 <= r < |y| exactly, the sign of x on r. For floats a
// quotient below 2^29 comes from one division in double: q |y| and |x| - q |y| are then exact,
// and q is at most one off, which one comparison mends. Larger float quotients, and doubles, go
// through the integer significands: r = (mx 2^(ex - ey) mod my) 2^ey, a few bits at a time.

namespace {

// A positive IEEE number's bits u as m 2^e with an integer significand m (kFraction bits after
// the point; kBias the exponent of the smallest subnormal's last bit, negated).
template <int kFraction, int kBias>
void Split(uint64_t u, uint64_t& m, int& e) {
  const uint64_t field = u >> kFraction;
  m = field ? (u & ((uint64_t(1) << kFraction) - 1)) | (uint64_t(1) << kFraction) : u;
  e = field ? int(field) - kBias - 1 : -kBias;
}

// (mx 2^shift) mod my, `step` bits at a time so that m << step stays below 2^64.
uint64_t ShiftedRemainder(uint64_t mx, uint64_t my, int shift, int step) {
  uint64_t m = mx % my;
  for (; shift > 0; shift -= step) m = (m << (shift < step ? shift : step)) % my;
  return m;
}

// 2^e as a double, exactly, for -1074 <= e <= 1023.
double PowerOfTwo(int e) {
  return e >= -1022 ? BitCast<double>(uint64_t(e + 1023) << 52) : 0x1p-1022 * BitCast<double>(uint64_t(e + 2045) << 52);
}

}  // namespace

float Fmod(float x, float y) {
  const uint32_t ux = BitCast<uint32_t>(x) & 0x7fffffffu, uy = BitCast<uint32_t>(y) & 0x7fffffffu;
  if (ux >= 0x7f800000u || uy > 0x7f800000u || uy == 0) return std::numeric_limits<float>::quiet_NaN();
  if (ux < uy) return x;  // also y = inf, and x = 0
  const double ax = BitCast<float>(ux), ay = BitCast<float>(uy);
  double r;
  const double q = ax / ay;
  if (q < 0x1p29) {
    const double n = double(int64_t(q));  // truncation
    r = ax - n * ay;
    if (r < 0) r += ay;
    else if (r >= ay) r -= ay;
  } else {
    uint64_t mx, my;
    int ex, ey;
    Split<23, 149>(ux, mx, ex);
    Split<23, 149>(uy, my, ey);
    r = double(ShiftedRemainder(mx, my, ex - ey, 39)) * PowerOfTwo(ey);  // m < 2^24: 39 bits a step
  }
  const float fr = float(r);  // exact: r is a multiple of y's last bit and below |y|
  return x < 0 ? -fr : fr;
}

double Fmod(double x, double y) {
  const uint64_t ux = BitCast<uint64_t>(x) & 0x7fffffffffffffffu, uy = BitCast<uint64_t>(y) & 0x7fffffffffffffffu;
  constexpr uint64_t kInf = 0x7ff0000000000000u;
  if (ux >= kInf || uy > kInf || uy == 0) return std::numeric_limits<double>::quiet_NaN();
  if (ux < uy) return x;
  uint64_t mx, my;
  int ex, ey;
  Split<52, 1074>(ux, mx, ex);
  Split<52, 1074>(uy, my, ey);
  // m 2^ey is below |y|, so representable, and the product is exact (m < 2^53: 10 bits a step).
  const double r = double(ShiftedRemainder(mx, my, ex - ey, 10)) * PowerOfTwo(ey);
  return x < 0 ? -r : r;
}

}  // namespace sky::DetMath
