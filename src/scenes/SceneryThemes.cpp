/*
 * Reads visual themes from JSON files and picks one by seed. LoadTheme reads the file and passes
 * its text to ParseTheme, which builds the sky stops and then the sprites for each slot. The small
 * helpers report bad data by throwing; ParseTheme catches that and returns an empty result with a
 * message, which LoadTheme logs before returning null.
 */
#include "scenes/SceneryThemes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/Resources.h"
#include "scenes/FloorBuilder.h"
#include "scenes/SceneKit.h"

using json = nlohmann::json;
using namespace sky;

namespace scenery {
namespace {
Color HexColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') throw std::runtime_error("colour \"" + text + "\" is not #rrggbb");
  return Color::Hex(std::uint32_t(std::stoul(text.substr(1), nullptr, 16)));
}

SkyBands::Stop SkyStop(const json& s) {
  SkyBands::Stop stop;
  stop.height = s.at("floor").get<float>() * floors::kSpacing;
  const json& strips = s.at("strips");
  // Checked before the loop, which would otherwise write past the fixed array of strips.
  if (strips.size() != SkyBands::kStrips) throw std::runtime_error("a sky stop needs 5 strips");
  for (size_t i = 0; i < strips.size(); ++i) stop.look.strips[i] = HexColour(strips[i].get<std::string>());
  stop.look.stars = s.value("stars", 0.f);
  stop.look.clouds = s.value("clouds", 1.f);
  return stop;
}

// Theme sprites are centred; the skinner gives each the pivot of the sprite it replaces.
Sprite Picture(const json& path) { return kit::SpriteOf(path.get<std::string>()); }
}  // namespace

const std::vector<std::string>& ThemeNames() {
  // The order matters, since ThemeForSeed picks by index.
  static const std::vector<std::string> names = {"meadow", "frost"};
  return names;
}

const std::string& ThemeForSeed(std::uint64_t seed) {
  const auto& names = ThemeNames();
  // Seed 1 gives (1 + 2 - 1) % 2 = 0, "meadow", and seed 2 gives "frost". Adding the size before
  // subtracting keeps seed 0 from wrapping below zero; it gives index 1.
  return names[size_t((seed + names.size() - 1) % names.size())];
}

std::optional<Theme> ParseTheme(std::string_view text, std::string* error) {
  try {
    const json file = json::parse(text);
    Theme theme;
    theme.name = file.at("name").get<std::string>();
    for (const json& s : file.at("sky")) theme.sky.stops.push_back(SkyStop(s));
    // Two stops may share a height; only a drop is refused.
    for (size_t i = 1; i < theme.sky.stops.size(); ++i)
      if (theme.sky.stops[i].height < theme.sky.stops[i - 1].height)
        throw std::runtime_error("sky stops must rise floor by floor");
    for (const json& e : file.at("ThemeObjects")) {
      const std::string slot = e.at("SkinType").get<std::string>();
      // An unknown slot costs just its own entry, while an entry with neither sprite nor frames
      // rejects the whole theme.
      const std::optional<SkinnerTypes> type = skinnerTypes::Named(slot);
      if (!type) {
        Log::Warn("theme " + theme.name + ": no slot named \"" + slot + "\"; the entry is left out");
        continue;
      }
      ThemeObject entry;
      entry.SkinType = *type;
      if (e.contains("Frames"))
        for (const json& f : e.at("Frames")) entry.Frames.push_back(Picture(f));
      if (!e.contains("Sprite") && entry.Frames.empty()) throw std::runtime_error("slot " + slot + " has no Sprite");
      // Without a Sprite the first frame stands in; the check above guarantees there is one.
      entry.Sprite = e.contains("Sprite") ? Picture(e.at("Sprite")) : entry.Frames.front();
      if (!entry.Sprite) {  // the art is missing (Resources has said which file)
        Log::Warn("theme " + theme.name + ": slot \"" + slot + "\" has no art; the template's stays");
        continue;
      }
      theme.ThemeObjects.push_back(std::move(entry));
    }
    return theme;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::shared_ptr<const Theme> LoadTheme(const std::string& name) {
  const std::string path = Resources::Path("Themes/" + name + ".json");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // This message survives only if the file did not open. An empty file does open, so it reports
  // the parser's error instead.
  std::string error = "cannot be read";
  std::optional<Theme> theme = in ? ParseTheme(text.str(), &error) : std::nullopt;
  if (!theme) {
    Log::Warn("theme " + path + ": " + error);
    return nullptr;
  }
  return std::make_shared<const Theme>(std::move(*theme));
}

}  // namespace scenery
