/*
 * Turns the layout JSON into a flat list of renderers, or into nothing. Loading reads the whole
 * file and hands its text to the parser, where a missing key, a wrong type or a misplaced parent
 * throws; one catch turns that into an empty result with a reason, so no half-read rig gets out.
 */
#include "scenes/KnightRig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/Resources.h"
#include "scenes/JsonWholeNumber.h"

using json = nlohmann::json;

namespace {
// at() throws on a missing element, so a short array fails the parse; elements past the second are
// ignored.
sky::Vec2 Pair(const json& v) { return {v.at(0).get<float>(), v.at(1).get<float>()}; }

// The leading number of a skin file name ("2_arm.png" → 2): its place in authored order.
std::size_t SkinIndex(const std::string& spritePath) {
  const std::size_t slash = spritePath.find_last_of('/');
  const std::string file = slash == std::string::npos ? spritePath : spritePath.substr(slash + 1);
  return std::size_t(std::stoul(file));  // throws on a name without a number
}
}  // namespace

std::optional<KnightRig> KnightRig::Parse(std::string_view text, std::string* error) {
  try {
    const json layout = json::parse(text);
    const json& knight = layout.at("knight");
    const json& parts = knight.at("parts");
    KnightRig rig;
    for (const json& r : knight.at("renderers")) {
      Renderer out;
      out.name = r.at("name").get<std::string>();
      out.parent = r.value("parent", std::string());
      const json& part = parts.at(r.at("part").get<std::string>());
      // Just one of the two keys is looked up, so a root needs no "joint_from_parent" and a child
      // no "joint".
      out.joint = Pair(out.parent.empty() ? r.at("joint") : r.at("joint_from_parent"));
      out.pivot = Pair(part.at("pivot"));
      out.skinIndex = SkinIndex(part.at("sprite").get<std::string>());
      out.order = kit::JsonWholeNumber(r.at("z"), "the draw order \"z\" of " + out.name);
      out.far = r.value("side", std::string()) == "left";  // the knight faces right
      bool parentKnown = out.parent.empty();
      // Only renderers already stored count, so one that names itself or a later entry is refused.
      // BuildPlayer finds each parent among the parts it has already made and relies on this.
      for (const Renderer& before : rig.renderers) parentKnown = parentKnown || before.name == out.parent;
      if (!parentKnown) throw std::runtime_error("renderer " + out.name + " comes before its parent " + out.parent);
      rig.renderers.push_back(std::move(out));
    }
    if (rig.renderers.empty()) throw std::runtime_error("the knight has no renderers");
    return rig;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<KnightRig> KnightRig::Load() {
  const std::string path = sky::Resources::Path("art_layout.json");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error = "cannot be read";
  // If the file did not open, the preset text remains the reason; a failed Parse overwrites it.
  std::optional<KnightRig> rig = in ? Parse(text.str(), &error) : std::nullopt;
  if (!rig) sky::Log::Warn("knight rig from " + path + ": " + error + "; the figure is left bare");
  return rig;
}
