#pragma once
// SfxMusic: the game's two background loops, written as scores (notes in steps of a bar) and
// synthesised with SfxSynth. "musicMenu" is calm: 16 bars at 120 beats a minute, a triangle
// tune over a soft arpeggio and bass. "musicRun" drives: 20 bars at 150, a square lead over
// a pumping bass, arpeggio and drums. Both are exactly 32 s and seamless at the loop point
// (the last notes ring on into the start), in the key of the effects (C major and its
// relative, A minor), with their loudest sample at kPeak so that the music under the effects
// leaves the mixer's limiter its headroom.
//
// Each distinct note is rendered once for the blocks that hear it and mixed in at all of its
// starts, so a loop costs a few milliseconds to build (bench/SfxBench.cpp), not the price of
// its 32 s of voices. A loop is made a block at a time (SfxSynth::MakeLoop): kept at 16 bits
// as it comes, its 32 s of floats are never alive at once.
#include <functional>
#include <span>
#include <vector>

namespace sky {

class SfxMusic {
 public:
  static constexpr float kLoopSeconds = 32.0f;
  static constexpr float kPeak = 0.3f;

  // Given each block of the loop in turn.
  using Take = std::function<void(std::span<const float>)>;

  // The loop handed to `take` a block at a time; `loudest` is what an earlier make returned
  // (or 0): known, it spares the pass that finds it (SfxSynth::MakeLoop).
  static float MenuLoop(const Take& take, float loudest = 0.0f);
  static float RunLoop(const Take& take, float loudest = 0.0f);
  // The whole loop at once (tests, measurements).
  static std::vector<float> MenuLoop();
  static std::vector<float> RunLoop();

 private:
  static std::vector<float> Whole(float (*make)(const Take&, float));
};

}  // namespace sky
