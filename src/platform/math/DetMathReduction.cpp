// Reducing a float angle of 2^20 or more to [-pi/4, pi/4] and its quadrant, exactly, for
// DetMath's Sin and Cos (the smaller ones are reduced inline, DetMathKernels.h).
//
// From 2^20 up, x = m * 2^e with m a 24-bit integer, and x * 2/pi mod 4 needs only the bits of
// 2/pi from about position e on: those below multiply m into a multiple of 4, which is a whole
// number of turns. Four 32-bit words of 2/pi from there give the product to 2^-63 or better:
// n from the bits above the binary point, r from the 64 below it.
#include <cstdint>

#include "platform/math/internal/DetMathKernels.h"

namespace sky::DetMath::kernel {

namespace {

// 2/pi = sum of kTwoOverPi[i] * 2^(-32 (i + 1)); 8 words reach every float exponent.
constexpr uint32_t kTwoOverPi[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                   0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561};

Reduced ReducePositive(float ax) {
  const uint32_t bits = BitCast<uint32_t>(ax);
  const uint64_t m = (bits & 0x7fffffu) | 0x800000u;
  const int e = int(bits >> 23) - 150;  // ax = m * 2^e, e >= -3 here
  // Word i adds m * w_i * 2^(e - 32 (i + 1)): a multiple of 4 while that power is 4 or more.
  const int first = e > 2 ? (e - 2) / 32 : 0;
  const uint64_t w0 = kTwoOverPi[first], w1 = kTwoOverPi[first + 1], w2 = kTwoOverPi[first + 2],
                 w3 = kTwoOverPi[first + 3];
  // p = floor(m * (w0 w1 w2 w3) / 2^32), at most 120 bits; its binary point sits `point` bits
  // from the bottom (63 to 99), and it is short of the true product by less than its last bit.
  const unsigned __int128 p = (static_cast<unsigned __int128>(m * w0) << 64) +
                              (static_cast<unsigned __int128>(m * w1) << 32) + m * w2 + ((m * w3) >> 32);
  const int point = 96 - (e - 32 * first);
  const unsigned quadrant = unsigned(p >> point) & 3u;
  // The 64 bits after the binary point.
  const unsigned __int128 below = p << (128 - point);
  uint64_t frac = uint64_t(below >> 64);
  double sign = 1;
  unsigned q = quadrant;
  if (frac >> 63) {  // past a half: the nearer multiple of pi/2 is the next one up
    frac = ~frac + 1;
    sign = -1;
    q = (q + 1) & 3u;
  }
  const double f = double(frac) * 0x1p-64;
  return {sign * f * kPio2, q};
}

}  // namespace

Reduced ReduceLarge(float x) {
  const float ax = x < 0 ? -x : x;
  Reduced red = ReducePositive(ax);
  if (x < 0) red = {-red.r, (4u - red.quadrant) & 3u};
  return red;
}

}  // namespace sky::DetMath::kernel
