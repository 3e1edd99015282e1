#pragma once
// SfxMusic: the game's two background loops, written as scores (notes in steps of a bar) and
// synthesised with SfxSynth. "musicMenu" is calm: 16 bars at 120 beats a minute, a triangle
// tune over a soft arpeggio and bass. "musicRun" drives: 20 bars at 150, a square lead over
// a pumping bass, arpeggio and drums. Both are exactly 32 s and seamless at the loop point
// (the last notes ring on into the start), in the key of the effects (C major and its
// relative, A minor), with their loudest sample at kPeak so that the music under the effects
// leaves the mixer's limiter its headroom.
//
// Each distinct note is rendered once and mixed in at all of its starts, so a loop costs a
// few milliseconds to build (bench/MusicBench.cpp), not the price of its 32 s of voices.
#include <vector>

namespace sky {

class SfxMusic {
 public:
  static constexpr float kLoopSeconds = 32.0f;
  static constexpr float kPeak = 0.3f;

  static std::vector<float> MenuLoop();
  static std::vector<float> RunLoop();
};

}  // namespace sky
