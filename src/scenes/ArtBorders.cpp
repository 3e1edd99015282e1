/*
 * Looks up a sprite's 9-slice border by its path in a map parsed from the art layout. The first
 * ArtBorder call reads and parses the file through ReadBorders; later calls search the same map. A
 * failed read leaves that map empty, so after one warning each sprite gets a zero border.
 */
#include "scenes/ArtBorders.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Resources.h"
#include "scenes/SceneKit.h"

namespace kit {

std::optional<ArtBorderMap> ParseArtBorders(std::string_view text, std::string* error) {
  try {
    ArtBorderMap out;
    const nlohmann::json layout = nlohmann::json::parse(text);
    for (const auto& [name, entry] : layout.at("sprites").items()) {
      const auto border = entry.find("border");
      // A missing border, or one that is not an array of four, skips only this sprite.
      if (border == entry.end() || !border->is_array() || border->size() != 4) continue;
      out[name] = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                   (*border)[3].get<float>()};
    }
    return out;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

namespace {

ArtBorderMap ReadBorders() {
  const std::string path = sky::Resources::Path("art_layout.json");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error = "cannot be read";
  // The preset message stands when the file did not open; once it did, a parse failure replaces
  // it.
  std::optional<ArtBorderMap> borders = in ? ParseArtBorders(text.str(), &error) : std::nullopt;
  if (!borders) {
    sky::Log::Warn("9-slice borders from " + path + ": " + error + "; framed art stretches whole");
    return {};
  }
  return std::move(*borders);
}

}  // namespace

sky::Image::Border ArtBorder(std::string_view path) {
  static const auto borders = ReadBorders();
  const auto it = borders.find(path);
  return it != borders.end() ? it->second : sky::Image::Border{};
}

void SetSlicedSprite(sky::Image& image, std::string_view path) {
  image.sprite = SpriteOf(path);
  image.border = ArtBorder(path);
}

}  // namespace kit
