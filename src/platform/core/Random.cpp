#include "platform/core/Random.h"

namespace sky {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 gen(1);
  return gen;
}
uint64_t g_runSeed = 1;
// 24 random bits give every float in [0, 1] on a grid of 2^-24, ends included.
float Unit() { return float(Gen()() >> 40) / float((1u << 24) - 1); }
}  // namespace

void Random::Seed(uint64_t seed) {
  g_runSeed = seed;
  Gen().seed(seed);
}
uint64_t Random::RunSeed() { return g_runSeed; }
float Random::value() { return Unit(); }
float Random::Range(float min, float max) { return min + (max - min) * Unit(); }
int Random::RangeInclusive(int min, int max) {
  if (max <= min) return min;
  // Unbiased by rejection; std::uniform_int_distribution differs between library versions.
  uint64_t span = uint64_t(int64_t(max) - int64_t(min)) + 1;
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Gen()(); while (r >= limit);
  return int(int64_t(min) + int64_t(r % span));
}
int Random::RangeExclusive(int min, int max) { return max <= min ? min : RangeInclusive(min, max - 1); }
std::mt19937_64& Random::engine() { return Gen(); }

}  // namespace sky
