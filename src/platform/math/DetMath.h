#pragma once
// DetMath: the game's own sine, cosine, arc tangent and friends, the same bits on every build.
//
// Why it exists
//   The C library's transcendental functions differ between libraries (glibc on the desktop,
//   musl in the WebAssembly build) in the last bit of some results. The simulation feeds those
//   bits back into itself every frame, so a one-ulp difference in one rotation grows into a
//   cannon pointing up on one build and sideways on the other. Everything the simulation
//   computes (physics, transforms, cannons, bosses, water, particles, the camera, the UI's hit
//   rectangles) takes its trigonometry from here instead, and so does Box2D (see "Box2D" below).
//
// How it stays the same everywhere
//   Every function is built only from operations IEEE 754 defines exactly and every compiler and
//   library performs identically: + - * / and sqrt on float and double (round to nearest),
//   conversions, comparisons, integer arithmetic and bit reinterpretation. No call goes to the C
//   library's maths. The float functions work in double inside and round once at the end.
//   The polynomials are Chebyshev fits made with tools/detmath_constants.py, which prints every
//   constant below from a 300-bit evaluation, so the numbers can be checked and remade.
//   The C library's exact operations (sqrt, floor, ceil, trunc, round, remainder) give the same
//   bits everywhere and stay in use. What never reaches the state dump, the replay digest or the
//   simulation stays on the C library: the sound (presentation/SfxSynth.cpp, audio/AudioMixer.cpp)
//   and the SDL back-end's sprite angles (render/SdlGraphics.cpp).
//   Conditions the build keeps (CMakeLists.txt):
//     - no contraction of a*b+c into a fused multiply-add (-ffp-contract=off everywhere: an FMA
//       rounds once where the plain code rounds twice, and x86-64 builds with -march set, or
//       arm64 builds, would otherwise use it where the WebAssembly build cannot);
//     - no excess precision: float and double are evaluated in their own width (FLT_EVAL_METHOD
//       0, checked at compile time; true on x86-64 with SSE and on WebAssembly);
//     - no -ffast-math; DetMathFloat.cpp, which defines the C library's names (see "Box2D"), is
//       compiled with them unknown to the compiler as built-ins (-fno-builtin-sinf ...), so it
//       neither folds nor merges them there. Elsewhere nothing calls them any more.
//
// Accuracy (tests/platform/math/DetMathTest.cpp checks it against long double and a 300-bit table)
//   float Sin, Cos, SinCos, Atan, Atan2, Asin, Acos: within 1 ulp for every finite argument and
//     correctly rounded for all but about 1 in 100,000 (the internal error is below 2^-35
//     relative; the final rounding adds the half ulp). Checked over every float (the negative
//     ones mirror the positive exactly): the worst result is 0.50022 ulp off for Sin and Cos,
//     0.50004 for Atan, Asin and Acos. Sin and Cos
//     reduce huge arguments exactly (up to FLT_MAX), so Sin(1e30f) is right too.
//   double Sin, Cos: within 1 ulp for |x| < 1.6e6 (2^20 pi/2; 0.77 ulp the worst seen), which
//     the game's arguments (2 pi f times the game time) stay far below; beyond, still
//     deterministic, with an absolute error that grows as |x| 2^-53 (about 1e-9 at 1e7).
//   Hypot: the sum of squares in double, its square root rounded to double, then to float:
//     within 1 ulp, no overflow or underflow for any pair of floats.
//   Fmod: exact, as the C standard asks (so it equals the C library's fmod bit for bit); here for
//     speed (one division and a multiply for the usual cases) and to keep one implementation.
//
// Special values follow C's Annex F: NaN in gives NaN out (always the one quiet NaN, 0x7fc00000
// or 0x7ff8000000000000, whatever NaN came in, so its bits agree between machines too); Sin/Cos(+-inf) is NaN; Sin, Atan,
// Asin keep the sign of zero; Atan2 gives every quadrant and signed zero/infinity case of C
// (Atan2(+-0, -0) = +-pi, Atan2(+-0, +0) = +-0, Atan2(+-inf, -inf) = +-3pi/4, ...);
// Asin/Acos outside [-1, 1] give NaN; Fmod(x, 0) and Fmod(inf, y) give NaN, Fmod(x, inf) = x.
//
// Box2D
//   Box2D's own code (its inline b2Rot::Set and b2Rot::GetAngle, the solver, the time of impact)
//   calls sinf, cosf, sincosf and atan2f from the C library. DetMathFloat.cpp defines those four
//   C symbols itself, forwarding to the functions below. On the desktop the game links Debian's
//   shared libbox2d: the dynamic linker binds a library's calls to the first definition in the
//   program, which is ours (the executable exports them because libbox2d uses them), so Box2D's
//   calls land here, under AddressSanitizer too. In a static link (the WebAssembly build, with
//   Box2D built as a static library) our definitions are in the link before the C library is
//   searched, so its sinf is never pulled in. The object that holds them is always linked,
//   because it also holds Sin and Cos, which the engine's Transform uses.
//   Box2D's only other maths import, expf, is used by b2Rope alone, which the game does not use.
//   tests/platform/physics/Box2DTrigTest.cpp checks, with turned and spinning Box2D bodies, that
//   Box2D's rotations are the bits of DetMath::SinCos and not the C library's.
//
// Usage
//   float s = DetMath::Sin(angleRadians);
//   float deg = DetMath::Atan2(dir.y, dir.x) * Mathf::Rad2Deg;
//   float a = DetMath::Fmod(degrees, 360.f);
namespace sky::DetMath {

// Sine and cosine of an angle in radians; any float (huge ones reduced exactly).
float Sin(float x);
float Cos(float x);
// Both at once, sharing the argument reduction (what Box2D's rotations use).
void SinCos(float x, float* s, float* c);

// Arc tangent in (-pi/2, pi/2); Atan(+-inf) = +-pi/2.
float Atan(float x);
// The angle of the point (x, y) in [-pi, pi], with C's quadrant and signed-zero rules.
float Atan2(float y, float x);
// Arc sine in [-pi/2, pi/2] and arc cosine in [0, pi] of x in [-1, 1]; NaN outside.
float Asin(float x);
float Acos(float x);

// sqrt(x^2 + y^2) without overflow; +inf if either is infinite (even with a NaN), else NaN with a NaN.
float Hypot(float x, float y);

// x - n*y for the integer n = trunc(x / y), exactly, with the sign of x.
float Fmod(float x, float y);
double Fmod(double x, double y);

// Sine and cosine in double, for the motions that work on the game time in double.
double Sin(double x);
double Cos(double x);

}  // namespace sky::DetMath
