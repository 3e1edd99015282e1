/*
 * Holds DetMath's float and double functions to stored high-precision results, to the C rules for
 * special values and to the long double functions of the C library. Most checks compare bit
 * patterns through Bits, because == takes -0 for +0 and never finds a NaN equal to itself. Where
 * exact bits are not promised, UlpsFloat and UlpsDouble measure the error in units of the last
 * place. The row types must stand before the included table, which is built from them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/math/DetMath.h"

using namespace sky;

namespace {

struct Unary {
  float x, expected;
};
struct Binary {
  float a, b, expected;
};
struct UnaryDouble {
  double x, expected;
};
#include "DetMathTable.inc"

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// Hex literals fix the exact bits. Halving changes only the exponent, so the first three share
// their digits. The float nearest to pi is slightly larger than pi, which the sign checks at the
// end of the monotonicity test rely on.
constexpr float kPi = 0x1.921fb6p+1f, kPio2 = 0x1.921fb6p+0f, kPio4 = 0x1.921fb6p-1f, k3Pio4 = 0x1.2d97c8p+1f;

// For two finite values of the same sign, the difference of the patterns is the number of
// representable steps between them. The table test uses that as its distance in ulps.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

// The distance of `got` from the exact value `exact` in units of the last place of a float
// (or a double) at `exact`.
double UlpsFloat(float got, long double exact) {
  // frexp writes the value as m * 2^e with m in [0.5, 1), so a float's 24 bits end at 2^(e-24).
  // For 1.0, e is 1 and the unit 2^-23. The floor of -149 is the fixed step of the subnormals,
  // below which no float is finer.
  int e;
  std::frexp(double(exact), &e);
  return double(std::fabs(got - exact) / std::ldexp(1.0L, std::max(e - 24, -149)));
}
double UlpsDouble(double got, long double exact) {
  // The same with a double's 53 bits and its subnormal step 2^-1074. The fraction of an ulp means
  // something only while long double carries more bits than double.
  int e;
  std::frexp(double(exact), &e);
  return double(std::fabs(got - exact) / std::ldexp(1.0L, std::max(e - 53, -1074)));
}

// The parameter type float (*)(float) picks the float overload when a caller passes a name such as
// DetMath::Sin, which also exists for double. N comes from the table itself, so rows can be added
// freely.
template <size_t N>
void ExpectTable(const char* name, float (*f)(float), const Unary (&table)[N]) {
  for (const Unary& c : table)
    EXPECT_EQ(Bits(f(c.x)), Bits(c.expected)) << name << "(" << std::hexfloat << c.x << ") = " << f(c.x)
                                              << ", correctly rounded " << c.expected;
}
// For Atan2 the columns are y, then x, in the order of the C function.
template <size_t N>
void ExpectTable(const char* name, float (*f)(float, float), const Binary (&table)[N]) {
  for (const Binary& c : table)
    EXPECT_EQ(Bits(f(c.a, c.b)), Bits(c.expected)) << name << "(" << std::hexfloat << c.a << ", " << c.b
                                                    << ") = " << f(c.a, c.b) << ", correctly rounded " << c.expected;
}

}  // namespace

// The table's results are rounded from 300-bit arithmetic (tools/detmath_constants.py): every
// float function lands on them bit for bit, the double ones within an ulp.
TEST(DetMathTest, ResultsMatchTheHighPrecisionTableBitForBit) {
  ExpectTable("Sin", DetMath::Sin, kSin);
  ExpectTable("Cos", DetMath::Cos, kCos);
  ExpectTable("Atan", DetMath::Atan, kAtan);
  ExpectTable("Atan2", DetMath::Atan2, kAtan2);
  ExpectTable("Asin", DetMath::Asin, kAsin);
  ExpectTable("Acos", DetMath::Acos, kAcos);
  ExpectTable("Hypot", DetMath::Hypot, kHypot);
  ExpectTable("Fmod", DetMath::Fmod, kFmod);
  // The hardest cases found lie a hair past half an ulp: one ulp off at most, as documented.
  for (const Unary& c : kSinHard) EXPECT_LE(std::abs(int64_t(Bits(DetMath::Sin(c.x))) - int64_t(Bits(c.expected))), 1);
  // Widened to 64 bits before subtracting, since an unsigned 32-bit difference would wrap when the
  // result is the smaller one. A result with the wrong sign lands far away and fails.
  for (const Unary& c : kAtanHard) EXPECT_LE(std::abs(int64_t(Bits(DetMath::Atan(c.x))) - int64_t(Bits(c.expected))), 1);
  for (const UnaryDouble& c : kSinDouble) {
    // 2^20 pi/2 is about 1,647,099, so 1.6e6 stays just inside. The rows skipped here are still
    // held to 1e-8 by the next test.
    if (std::fabs(c.x) > 1.6e6) continue;  // the documented bound holds below 2^20 pi/2
    const double got = DetMath::Sin(c.x);
    EXPECT_LE(std::fabs(double(Bits(got)) - double(Bits(c.expected))), 1) << std::hexfloat << c.x;
  }
  for (const UnaryDouble& c : kCosDouble) {
    if (std::fabs(c.x) > 1.6e6) continue;
    EXPECT_LE(std::fabs(double(Bits(DetMath::Cos(c.x))) - double(Bits(c.expected))), 1) << std::hexfloat << c.x;
  }
}

// Runs every row of the double tables. The tolerance is absolute because near a zero of sine a
// tiny error is already many ulps. A NaN fails too, as it is within no distance of anything.
TEST(DetMathTest, DoubleSineFarOutStaysCloseAndFinite) {
  // 1e7 is past the exact reduction: the error grows with |x| but stays far below the game's needs.
  for (const UnaryDouble& c : kSinDouble) EXPECT_NEAR(DetMath::Sin(c.x), c.expected, 1e-8) << std::hexfloat << c.x;
  for (const UnaryDouble& c : kCosDouble) EXPECT_NEAR(DetMath::Cos(c.x), c.expected, 1e-8) << std::hexfloat << c.x;
}

TEST(DetMathTest, SpecialValuesFollowTheCRules) {
  struct Case {
    const char* what;
    float got, expected;
  };
  // In the Atan2 rows with zeros, the sign of x chooses between 0 and pi and the sign of y becomes
  // the sign of the result. Fmod(-6, 3) is -0 because a zero remainder keeps the dividend's sign.
  // Hypot with an infinity is infinite even beside a NaN.
  const Case cases[] = {
      {"Sin(+0)", DetMath::Sin(0.f), 0.f},
      {"Sin(-0)", DetMath::Sin(-0.f), -0.f},
      {"Cos(-0)", DetMath::Cos(-0.f), 1.f},
      {"Atan(-0)", DetMath::Atan(-0.f), -0.f},
      {"Atan(inf)", DetMath::Atan(kInf), kPio2},
      {"Atan(-inf)", DetMath::Atan(-kInf), -kPio2},
      {"Asin(-0)", DetMath::Asin(-0.f), -0.f},
      {"Asin(1)", DetMath::Asin(1.f), kPio2},
      {"Acos(1)", DetMath::Acos(1.f), 0.f},
      {"Acos(-1)", DetMath::Acos(-1.f), kPi},
      {"Acos(0)", DetMath::Acos(0.f), kPio2},
      {"Atan2(+0, +0)", DetMath::Atan2(0.f, 0.f), 0.f},
      {"Atan2(-0, +0)", DetMath::Atan2(-0.f, 0.f), -0.f},
      {"Atan2(+0, -0)", DetMath::Atan2(0.f, -0.f), kPi},
      {"Atan2(-0, -0)", DetMath::Atan2(-0.f, -0.f), -kPi},
      {"Atan2(+0, -1)", DetMath::Atan2(0.f, -1.f), kPi},
      {"Atan2(-0, -1)", DetMath::Atan2(-0.f, -1.f), -kPi},
      {"Atan2(-0, 1)", DetMath::Atan2(-0.f, 1.f), -0.f},
      {"Atan2(1, +0)", DetMath::Atan2(1.f, 0.f), kPio2},
      {"Atan2(-1, -0)", DetMath::Atan2(-1.f, -0.f), -kPio2},
      {"Atan2(inf, inf)", DetMath::Atan2(kInf, kInf), kPio4},
      {"Atan2(-inf, inf)", DetMath::Atan2(-kInf, kInf), -kPio4},
      {"Atan2(inf, -inf)", DetMath::Atan2(kInf, -kInf), k3Pio4},
      {"Atan2(-inf, -inf)", DetMath::Atan2(-kInf, -kInf), -k3Pio4},
      {"Atan2(1, inf)", DetMath::Atan2(1.f, kInf), 0.f},
      {"Atan2(-1, inf)", DetMath::Atan2(-1.f, kInf), -0.f},
      {"Atan2(1, -inf)", DetMath::Atan2(1.f, -kInf), kPi},
      {"Atan2(-1, -inf)", DetMath::Atan2(-1.f, -kInf), -kPi},
      {"Atan2(inf, 5)", DetMath::Atan2(kInf, 5.f), kPio2},
      {"Atan2(-inf, -5)", DetMath::Atan2(-kInf, -5.f), -kPio2},
      {"Atan2(1e-45, -1)", DetMath::Atan2(0x1p-149f, -1.f), kPi},
      {"Hypot(inf, nan)", DetMath::Hypot(kInf, kNan), kInf},
      {"Hypot(nan, -inf)", DetMath::Hypot(kNan, -kInf), kInf},
      {"Hypot(-0, 0)", DetMath::Hypot(-0.f, 0.f), 0.f},
      {"Fmod(-0, 3)", DetMath::Fmod(-0.f, 3.f), -0.f},
      {"Fmod(-6, 3)", DetMath::Fmod(-6.f, 3.f), -0.f},
      {"Fmod(5, inf)", DetMath::Fmod(5.f, kInf), 5.f},
      {"Fmod(-5, -inf)", DetMath::Fmod(-5.f, -kInf), -5.f},
  };
  for (const Case& c : cases) EXPECT_EQ(Bits(c.got), Bits(c.expected)) << c.what << " = " << c.got;

  // Arguments outside the domain and NaN inputs must all give the same pattern. Processors differ
  // in the sign of the NaN they produce, so an isnan check would let results differ between
  // machines.
  const float nans[] = {DetMath::Sin(kInf),  DetMath::Sin(-kInf),        DetMath::Cos(kInf),
                        DetMath::Sin(kNan),  DetMath::Cos(kNan),         DetMath::Atan(kNan),
                        DetMath::Atan2(kNan, 1), DetMath::Atan2(1, kNan), DetMath::Asin(1.0000001f),
                        DetMath::Acos(-2.f), DetMath::Asin(kNan),        DetMath::Hypot(kNan, 1),
                        DetMath::Fmod(1.f, 0.f), DetMath::Fmod(kInf, 2.f), DetMath::Fmod(kNan, 2.f),
                        DetMath::Fmod(2.f, kNan)};
  for (float v : nans) EXPECT_EQ(Bits(v), 0x7fc00000u) << "the one quiet NaN, on every machine";
  EXPECT_EQ(Bits(DetMath::Sin(double(kInf))), 0x7ff8000000000000u);
  // The input NaN has its sign bit set, and the result must come out with it clear: NaNs are
  // replaced, not passed through.
  EXPECT_EQ(Bits(DetMath::Cos(-std::numeric_limits<double>::quiet_NaN())), 0x7ff8000000000000u);
  EXPECT_EQ(Bits(DetMath::Fmod(1.0, 0.0)), 0x7ff8000000000000u);
  EXPECT_EQ(Bits(DetMath::Sin(-0.0)), Bits(-0.0));
  EXPECT_EQ(DetMath::Cos(0.0), 1.0);
  EXPECT_EQ(Bits(DetMath::Fmod(-0.0, 2.0)), Bits(-0.0));
  EXPECT_EQ(DetMath::Fmod(7.0, std::numeric_limits<double>::infinity()), 7.0);
}

// Random floats of every exponent against long double: the documented bound of 1 ulp, the
// rounding almost always correct, and the symmetries exact.
TEST(DetMathTest, RandomArgumentsStayWithinAnUlpAndKeepTheirSymmetries) {
  // A fixed seed, so an argument that fails comes up again on the next run.
  std::mt19937 rng(18);
  double worst[6] = {};
  int misrounded = 0, n = 0;
  for (int i = 0; i < 60000; ++i) {
    // The mask clears the sign and the lowest exponent bit. The exponent field thus never reaches
    // 255, which would mean infinity or NaN.
    const float x = std::bit_cast<float>(uint32_t(rng() & 0x7f7fffffu));  // finite, positive, any exponent
    // The largest pattern left, 0x3f7fffff, is the last float below 1, so Asin and Acos stay
    // inside their domain.
    const float unit = std::bit_cast<float>(uint32_t(rng() & 0x3f7fffffu));  // [0, 1)
    const float y = std::bit_cast<float>(uint32_t(rng() & 0x7f7fffffu)) * (i % 2 ? 1.f : -1.f);
    // With i = 0 the pair (y, xs) has signs (-, +), with 1 and 3 (+, -), with 2 (-, -). Both
    // positive is reached through the check on Atan2(-y, xs) below.
    const float xs = i % 4 ? -x : x;
    // The order must match names further down, which labels the worst errors by index.
    const double u[6] = {UlpsFloat(DetMath::Sin(x), sinl(x)),           UlpsFloat(DetMath::Cos(x), cosl(x)),
                         UlpsFloat(DetMath::Atan(x), atanl(x)),         UlpsFloat(DetMath::Atan2(y, xs), atan2l(y, xs)),
                         UlpsFloat(DetMath::Asin(unit), asinl(unit)),   UlpsFloat(DetMath::Acos(-unit), acosl(-unit))};
    for (int k = 0; k < 6; ++k) {
      worst[k] = std::max(worst[k], u[k]);
      // More than half an ulp off means that a neighbouring float was closer, so the result was
      // not correctly rounded.
      misrounded += u[k] > 0.5;
      ++n;
    }
    ASSERT_EQ(Bits(DetMath::Sin(-x)), Bits(-DetMath::Sin(x))) << std::hexfloat << x;
    ASSERT_EQ(Bits(DetMath::Cos(-x)), Bits(DetMath::Cos(x))) << std::hexfloat << x;
    ASSERT_EQ(Bits(DetMath::Atan(-x)), Bits(-DetMath::Atan(x))) << std::hexfloat << x;
    ASSERT_EQ(Bits(DetMath::Atan2(-y, xs)), Bits(-DetMath::Atan2(y, xs))) << std::hexfloat << y << " " << xs;
    float s, c;
    DetMath::SinCos(x, &s, &c);
    ASSERT_EQ(Bits(s), Bits(DetMath::Sin(x)));
    ASSERT_EQ(Bits(c), Bits(DetMath::Cos(x)));
    // The remainder of two floats is always exactly representable, so the library's fmod is a
    // bit-for-bit reference and no ulp is allowed.
    ASSERT_EQ(Bits(DetMath::Fmod(y, xs)), Bits(std::fmod(y, xs))) << std::hexfloat << y << " " << xs;
  }
  const char* names[6] = {"Sin", "Cos", "Atan", "Atan2", "Asin", "Acos"};
  for (int k = 0; k < 6; ++k) EXPECT_LE(worst[k], 1.0) << names[k];
  // n is 6 * 60000 = 360000, so fewer than 360 results may be misrounded.
  EXPECT_LT(misrounded, n / 1000) << "the rounding should be right almost everywhere";

  double worstDouble = 0;
  for (int i = 0; i < 20000; ++i) {
    // The first draw fills the upper 32 bits of a fraction and the second the bits below, so the
    // whole mantissa varies. The scale runs from 2^-19 to 2^20, which keeps x at or below
    // 1,048,576, inside the range of the 1 ulp bound.
    const double x = std::ldexp(double(rng()) / 4294967296.0 + double(rng()) * 0x1p-64, int(rng() % 40) - 19);
    worstDouble = std::max({worstDouble, UlpsDouble(DetMath::Sin(x), sinl(x)), UlpsDouble(DetMath::Cos(x), cosl(x))});
    ASSERT_EQ(Bits(DetMath::Sin(-x)), Bits(-DetMath::Sin(x)));
    const double y = std::ldexp(double(rng()), int(rng() % 60) - 30);
    ASSERT_EQ(Bits(DetMath::Fmod(y, x)), Bits(std::fmod(y, x))) << std::hexfloat << y << " " << x;
  }
  EXPECT_LE(worstDouble, 1.0);
}

// An error of an ulp could still let a result step backwards between neighbouring floats, which
// the accuracy tests would not notice.
TEST(DetMathTest, FunctionsRiseAndFallWhereTheyShould) {
  // Consecutive floats: sine rises on [0, pi/2] and falls on [pi/2, pi], atan never falls, and
  // at the multiples of pi/2 the reduction keeps the sign of the tiny remainder right.
  struct Run {
    float from;
    int direction;  // +1 rises, -1 falls
    float (*f)(float);
  };
  // A run must not cross a turning point. From 1.5701, 5000 steps of 2^-23 add about 0.0006 and
  // end near 1.5707, short of the peak at 1.5708; the falling run starts just past it.
  const Run runs[] = {{0.1f, 1, DetMath::Sin},   {1.5701f, 1, DetMath::Sin}, {1.5709f, -1, DetMath::Sin},
                      {3.0f, -1, DetMath::Sin},  {0.2f, -1, DetMath::Cos},   {-1e-3f, 1, DetMath::Atan},
                      {0.41f, 1, DetMath::Atan}, {0.99f, 1, DetMath::Atan},  {-0.5f, 1, DetMath::Asin},
                      {0.5f, -1, DetMath::Acos}, {1e6f, 1, DetMath::Atan}};
  for (const Run& r : runs) {
    float x = r.from, prev = r.f(x);
    for (int i = 0; i < 5000; ++i) {
      x = std::nextafter(x, kInf);
      const float v = r.f(x);
      // Equal neighbours are allowed, since two adjacent arguments often round to the same result.
      ASSERT_TRUE(r.direction > 0 ? v >= prev : v <= prev) << std::hexfloat << x;
      prev = v;
    }
  }
  EXPECT_LT(DetMath::Sin(kPi), 0.f);  // the float pi lies just above pi
  EXPECT_GT(DetMath::Sin(std::nextafter(kPi, 0.f)), 0.f);
  EXPECT_LT(DetMath::Cos(kPio2), 0.f);
  // So far out only the range is checked. A NaN would fail as well, because its comparison is
  // false.
  for (float k = 1; k < 1e6f; k *= 3.7f) EXPECT_LE(std::fabs(DetMath::Sin(k * kPi)), 1.f);
}

TEST(DetMathTest, TinyAnglesTakeTheShortCutWithTheSameBits) {
  // Below 2^-12 Sin and SinCos return x and 1 at once: what the rounding of the full sum gives.
  for (float x = 0x1p-40f; x < 0x1p-12f; x *= 1.37f) {
    // The cosine falls short of 1 by x^2/2, which below 2^-12 is less than 2^-25. That is half the
    // spacing of floats just under 1, so 1 is the correctly rounded result.
    EXPECT_EQ(Bits(DetMath::Cos(x)), Bits(float(cosl(x)))) << std::hexfloat << x;
    EXPECT_EQ(Bits(DetMath::Sin(x)), Bits(float(sinl(x)))) << std::hexfloat << x;
    EXPECT_EQ(Bits(DetMath::Atan(-x)), Bits(float(atanl(-x)))) << std::hexfloat << x;
  }
  // Here x^2/2 is about 1.008 * 2^-25, just over that half step, so the nearest float is the one
  // below 1.
  EXPECT_NE(Bits(DetMath::Cos(0x1.01p-12f)), Bits(1.f));  // past the cut, no longer 1
}
