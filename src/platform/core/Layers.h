#pragma once
// Layers: the 32 physics layers and their names. An object's layer (GameObject::layer())
// decides which ray casts and overlap queries see its colliders.
#include <string_view>

namespace sky {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int kPlayer = 8;
  // What the respawn point clears around itself.
  static constexpr int kHazards = 9;
  // The player's pass-through sensor, and the zones of the platforms that watch it.
  static constexpr int kPlayerSensor = 10;
  static constexpr int kOneWayZone = 11;

  // The layer index of `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The name of layer `layer`; "" for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
};

}  // namespace sky
