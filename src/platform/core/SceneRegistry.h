#pragma once
// SceneRegistry: the scenes the game can load, by name. A scene is a build function that
// creates its objects (managers, camera, UI, the world); the engine runs it inside one spawn
// pass, so every Awake of the scene sees the whole scene.
//
// It is global because the scenes are the game's, not an engine's: the game registers its
// scenes once at start-up (before the first engine loads one) and any engine of the process
// can load them; tests add scenes of their own under their own names. Entries last until Clear.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Scene;

class SceneRegistry {
 public:
  using Build = std::function<void(Scene&)>;

  // Adds (or replaces) the scene `name`.
  static void Register(std::string name, Build build);
  // The build function of `name`, or nullptr when there is no such scene.
  static const Build* Find(std::string_view name);
  static std::vector<std::string> Names();
  static void Clear();
};

}  // namespace sky
