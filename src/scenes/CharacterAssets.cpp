/*
 * Turns the characters JSON into a list of CharacterData that is never empty. Load reads the
 * file's text and passes it to Parse, which checks each entry and has Dressed fill in its sprites.
 * One failing entry throws away the whole list, and the knight alone takes its place.
 */
#include "scenes/CharacterAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/Resources.h"
#include "scenes/JsonWholeNumber.h"
#include "scenes/SceneKit.h"

using namespace sky;
using nlohmann::json;

namespace {
CharacterData Dressed(std::string name, int price, const std::string& normal, const std::string& selected) {
  CharacterData c;
  // The portrait path is built first because the next line moves name away.
  c.Portrait = kit::SpriteOf("UI/portraits/" + name + ".png");
  c.SkinName = std::move(name);
  c.Price = price;
  c.NormalBorder = kit::SpriteOf(normal);
  c.SelectedBorder = kit::SpriteOf(selected);
  return c;
}
}  // namespace

std::vector<CharacterData> CharacterAssets::Parse(const std::string& text, const std::string& source) {
  std::vector<CharacterData> out;
  try {
    const json doc = json::parse(text);
    const std::string normal = doc.value("normalBorder", std::string("UI/panel_frame.png"));
    const std::string selected = doc.value("selectedBorder", normal);
    for (const json& c : doc.at("characters")) {
      const std::string name = c.at("name").get<std::string>();
      const int price = kit::JsonWholeNumber(c.at("price"), "the price of \"" + name + "\"");
      if (price < 0) throw std::runtime_error("character \"" + name + "\" has a negative price");
      out.push_back(Dressed(name, price, normal, selected));
    }
  } catch (const std::exception& e) {
    Log::Warn("characters from " + source + ": " + e.what() + "; only the knight is offered");
    out.clear();
  }
  // Also reached when "characters" is an empty list, which parses without a warning.
  if (out.empty()) out.push_back(Dressed("knight", 0, "UI/panel_frame.png", "UI/panel_frame.png"));
  return out;
}

std::vector<CharacterData> CharacterAssets::Load() {
  const std::string path = Resources::Path("characters.json");
  std::ifstream in(path);
  std::stringstream text;
  // A file that did not open leaves the text empty; parsing then fails and takes the fallback in
  // Parse.
  text << in.rdbuf();
  return Parse(text.str(), path);
}
