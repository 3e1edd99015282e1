// DetMath against the C library's own functions on the same arguments: angles as the game
// makes them (degrees to radians, a few turns either way), tangents and remainders of its
// wraps. In this process the names sinf, cosf, sincosf and atan2f are DetMath's (they are
// routed for Box2D), so the C library's are taken from libm itself.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/math/DetMath.h"

namespace {
using namespace sky;

// Calls per timed iteration, and the length of every vector in Args; the loops index up to it
// without a bounds check.
constexpr int kCount = 1024;

// The fixed seed gives both sides of a comparison the same numbers, and repeats them from run to
// run. Each pass draws from one generator in turn, so adding or reordering a draw changes all the
// values after it.
struct Args {
  std::vector<float> angles, xs, ys, degrees;
  Args() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> turn(-20.f, 20.f), coord(-50.f, 50.f), deg(-2000.f, 2000.f);
    for (int i = 0; i < kCount; ++i) {
      angles.push_back(turn(rng));
      xs.push_back(coord(rng));
      ys.push_back(coord(rng));
      degrees.push_back(deg(rng));
    }
  }
};
// Built on the first call, which Loop makes before its timed loop, so filling the vectors is not
// measured.
const Args& Inputs() {
  static const Args args;
  return args;
}

// Looking the name up through the library's own handle, not the process's global scope, is what
// gets past the routed names. The handle is never closed, so the pointers stay good; the result is
// nullptr if the library or the name is not found.
template <class F>
F FromLibm(const char* name) {
  static void* libm = dlopen("libm.so.6", RTLD_NOW);
  return libm ? reinterpret_cast<F>(dlsym(libm, name)) : nullptr;
}
using Unary = float (*)(float);
using Binary = float (*)(float, float);
using SinCos = void (*)(float, float*, float*);

// Summing the results and handing the sum to DoNotOptimize keeps the calls from being dropped as
// unused. An iteration's time covers kCount calls; the items rate counts single calls.
template <class Fn>
void Loop(benchmark::State& state, Fn fn) {
  const Args& in = Inputs();
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < kCount; ++i) sum += fn(in, i);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_SinDetMath(benchmark::State& s) { Loop(s, [](const Args& a, int i) { return DetMath::Sin(a.angles[i]); }); }
void BM_SinLibc(benchmark::State& s) {
  static const Unary f = FromLibm<Unary>("sinf");
  // The lambda needs no capture because f is static; its lookup is done before Loop starts timing.
  Loop(s, [](const Args& a, int i) { return f(a.angles[i]); });
}
void BM_SinCosDetMath(benchmark::State& s) {
  Loop(s, [](const Args& a, int i) {
    float sn, cs;
    DetMath::SinCos(a.angles[i], &sn, &cs);
    // Adding the two makes both outputs count as used.
    return sn + cs;
  });
}
void BM_SinCosLibc(benchmark::State& s) {
  static const SinCos f = FromLibm<SinCos>("sincosf");
  Loop(s, [](const Args& a, int i) {
    float sn, cs;
    f(a.angles[i], &sn, &cs);
    return sn + cs;
  });
}
// Dividing by 7 brings the arguments to about -7.1 to 7.1; the libc case pays for the same
// division.
void BM_AtanDetMath(benchmark::State& s) { Loop(s, [](const Args& a, int i) { return DetMath::Atan(a.xs[i] / 7.f); }); }
void BM_AtanLibc(benchmark::State& s) {
  static const Unary f = FromLibm<Unary>("atanf");
  Loop(s, [](const Args& a, int i) { return f(a.xs[i] / 7.f); });
}
// Both coordinates take either sign, so all four quadrants occur.
void BM_Atan2DetMath(benchmark::State& s) { Loop(s, [](const Args& a, int i) { return DetMath::Atan2(a.ys[i], a.xs[i]); }); }
void BM_Atan2Libc(benchmark::State& s) {
  static const Binary f = FromLibm<Binary>("atan2f");
  Loop(s, [](const Args& a, int i) { return f(a.ys[i], a.xs[i]); });
}
// Up to five whole turns come off: 1900 leaves 100.
void BM_FmodDetMath(benchmark::State& s) { Loop(s, [](const Args& a, int i) { return DetMath::Fmod(a.degrees[i], 360.f); }); }
void BM_FmodLibc(benchmark::State& s) {
  static const Binary f = FromLibm<Binary>("fmodf");
  Loop(s, [](const Args& a, int i) { return f(a.degrees[i], 360.f); });
}
// Widened before the multiplication, so the product is a double of up to about 740 radians, some
// 118 turns; only the result is narrowed, for Loop's float sum.
void BM_SinDoubleDetMath(benchmark::State& s) {
  Loop(s, [](const Args& a, int i) { return float(DetMath::Sin(double(a.angles[i]) * 37.0)); });
}
void BM_SinDoubleLibc(benchmark::State& s) {
  static const auto f = FromLibm<double (*)(double)>("sin");
  Loop(s, [](const Args& a, int i) { return float(f(double(a.angles[i]) * 37.0)); });
}

}  // namespace

BENCHMARK(BM_SinDetMath);
BENCHMARK(BM_SinLibc);
BENCHMARK(BM_SinCosDetMath);
BENCHMARK(BM_SinCosLibc);
BENCHMARK(BM_AtanDetMath);
BENCHMARK(BM_AtanLibc);
BENCHMARK(BM_Atan2DetMath);
BENCHMARK(BM_Atan2Libc);
BENCHMARK(BM_FmodDetMath);
BENCHMARK(BM_FmodLibc);
BENCHMARK(BM_SinDoubleDetMath);
BENCHMARK(BM_SinDoubleLibc);
