#pragma once
// SfxLibrary: every sound the game plays, synthesised on demand from a recipe of layered
// voices (no sample files ship with the game). Tonal effects use notes of C major pentatonic
// so that effects which overlap in play never clash. Clips are mono floats at 44100 Hz,
// peak at most 0.9, with silent first and last samples; the two music loops (SfxMusic) are
// 32 s, quieter, and seamless end to start instead.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class AudioClip;

class SfxLibrary {
 public:
  // The samples of the named clip; empty for a name the library does not know. The same name
  // always gives the same samples. Building every effect takes about 8 ms on one core in a
  // release build and each music loop a few more (bench/SfxBench.cpp): build a loop when it
  // is first played, not every clip up front.
  static std::vector<float> Make(std::string_view name);
  // The clip of Make(name), made the first time it is asked for and shared from then on
  // (clips never change): a scene built again (each run reloads it) takes its effects ready.
  // A music loop is shared while it is held and made again after.
  static std::shared_ptr<const AudioClip> Clip(const std::string& name);
  // Every name Make knows: the effects, "footStep" and the loops "musicMenu" and "musicRun".
  static const std::vector<std::string>& Names();
};

}  // namespace sky
