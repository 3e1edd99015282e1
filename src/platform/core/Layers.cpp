/*
 * Translates between layer numbers and names through a single table built at compile time, which
 * both look-ups read.
 */
#include "platform/core/Layers.h"

#include <array>

namespace sky {
namespace {
constexpr std::array<std::string_view, Layers::kCount> kNames = [] {
  std::array<std::string_view, Layers::kCount> names{};
  names[Layers::kDefault] = "Default";
  names[Layers::kTransparentFX] = "TransparentFX";
  names[Layers::kIgnoreRaycast] = "Ignore Raycast";
  names[Layers::kWater] = "Water";
  names[Layers::kUI] = "UI";
  names[Layers::kPlayer] = "player";
  names[Layers::kHazards] = "Hazards";
  names[Layers::kPlayerSensor] = "pcSensor";
  names[Layers::kOneWayZone] = "oneWayZone";
  return names;
}();
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold an empty view, so without this check an empty name would match the first of
  // them, layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[size_t(i)] == name) return i;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  return (layer >= 0 && layer < kCount) ? kNames[size_t(layer)] : std::string_view();
}

}  // namespace sky
