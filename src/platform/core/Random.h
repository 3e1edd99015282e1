#pragma once
// Random: the one seedable generator of the game. Every gameplay draw goes through it, so a
// run with the same seed and input repeats exactly. (Particles have their own generator so
// that effects never shift the game's draws.)
//
// It is global, as the design's Random is: gameplay draws come from every part of the game in
// one sequence, and that one sequence is what a seed repeats. The engine seeds it when it is
// made (EngineConfig::seed); it then lives for the whole process.
#include <cstdint>
#include <random>

namespace sky {

class Random {
 public:
  static void Seed(uint64_t seed);
  // The seed of the current run (1 before any Seed call), for generators of their own.
  static uint64_t RunSeed();
  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform integer in [min, max], both ends included.
  static int RangeInclusive(int min, int max);
  // Uniform integer in [min, max), the upper end excluded; min when max <= min.
  static int RangeExclusive(int min, int max);
  // The generator itself, for engine parts that draw their own distributions.
  static std::mt19937_64& engine();
};

}  // namespace sky
