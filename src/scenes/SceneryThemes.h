#pragma once
// SceneryThemes: the theme files under assets/Themes/ (one JSON file a theme) and the rule
// that picks the app's theme. A file reads like the Theme it becomes:
//
//   {"name": "meadow",
//    "sky": [{"floor": 0, "strips": ["#3a5aa8", ... five, top first], "stars": 0, "clouds": 1}, ...],
//    "ThemeObjects": [{"SkinType": "platform", "Sprite": "Stage/floor_passthrough.png"},
//                     {"SkinType": "enemy", "Frames": ["Enemies/walker_0.png", ...]}, ...]}
//
// A sky stop stands at a floor number (the height of that floor); sprites are paths under
// assets/, and an entry with Frames and no Sprite shows its first frame as its Sprite.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/Theme.h"

namespace scenery {

// The shipped themes, in the order the start-up pick counts them.
const std::vector<std::string>& ThemeNames();
// The theme of an app started with `seed`: the seeds count through the themes, the first
// theme for seed 1 (the headless runner's default), so a windowed start (seeded from the
// clock) gets one at random and a headless run always the same one.
const std::string& ThemeForSeed(std::uint64_t seed);

// A theme from a file's text; nothing (and the reason in `error`) when it is not a theme.
// An entry naming an unknown slot is left out, with a warning.
std::optional<Theme> ParseTheme(std::string_view text, std::string* error = nullptr);
// assets/Themes/<name>.json; nullptr (and a log line) when it cannot be read or parsed.
std::shared_ptr<const Theme> LoadTheme(const std::string& name);

}  // namespace scenery
