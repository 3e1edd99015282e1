#pragma once
// SoundClip: the game's named sound effects as typed ids. The enumerators are the design's
// clip names and run in the order of the clip table (the index of each in soundManager's
// `clips`), so a clip is played by its id without a search and a misspelt clip does not
// compile. The names themselves are what the scene and the data see.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class SoundClip : std::uint8_t {
  coinSound,
  buttStomp,
  whoosh,
  cannon,
  rocket,
  jump,
  punch,
  enterCannon,
  death,
  buttonClick,
  poof,
  swim,
  crunch,
};

namespace soundClips {

// The clip names in table order (index = the enumerator's value).
inline constexpr std::array<std::string_view, 13> kNames = {
    "coinSound", "buttStomp", "whoosh", "cannon", "rocket", "jump", "punch",
    "enterCannon", "death", "buttonClick", "poof", "swim", "crunch"};
inline constexpr std::size_t kCount = kNames.size();
static_assert(std::size_t(SoundClip::crunch) + 1 == kCount, "one name per clip");

constexpr std::size_t Index(SoundClip clip) { return std::size_t(clip); }
constexpr std::string_view Name(SoundClip clip) { return kNames[Index(clip)]; }
// The clip called `name`, for the few calls that take a name from the scene (SetBgm).
constexpr std::optional<SoundClip> Named(std::string_view name) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (kNames[i] == name) return SoundClip(i);
  return std::nullopt;
}

}  // namespace soundClips
