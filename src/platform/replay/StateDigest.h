#pragma once
// StateDigest: a 64-bit fingerprint of where the simulation stands: every scene object's
// activity, position and rotation (exact bits, in creation order), the number of objects and
// the random generator's next draw. Two runs of the same recording agree on it frame by frame;
// a re-simulation that went another way shows up in the first digest that differs, even
// where the score happens to come out the same.
#include <cstdint>

namespace sky {

class Scene;

class StateDigest {
 public:
  static std::uint64_t Of(const Scene& scene);
  // Folds a number into a digest (a run's score into the digest it ended with).
  static std::uint64_t Mix(std::uint64_t digest, std::uint64_t value);
};

}  // namespace sky
