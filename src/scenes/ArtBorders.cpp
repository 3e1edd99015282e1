#include "scenes/ArtBorders.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Resources.h"
#include "scenes/SceneKit.h"

namespace kit {
namespace {

std::map<std::string, sky::Image::Border, std::less<>> ReadBorders() {
  std::map<std::string, sky::Image::Border, std::less<>> out;
  const std::string path = sky::Resources::Path("art_layout.json");
  std::ifstream in(path);
  try {
    const nlohmann::json layout = nlohmann::json::parse(in);
    for (const auto& [name, entry] : layout.at("sprites").items()) {
      const auto border = entry.find("border");
      if (border == entry.end() || !border->is_array() || border->size() != 4) continue;
      out[name] = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                   (*border)[3].get<float>()};
    }
  } catch (const std::exception& e) {
    sky::Log::Warn("9-slice borders from " + path + ": " + e.what() + "; framed art stretches whole");
  }
  return out;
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
