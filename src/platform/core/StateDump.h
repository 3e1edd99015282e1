#pragma once
// StateDump: the scene as JSON, for automated checks (--dump F:PATH.json):
//
//   {"frame": 60, "scene": "levelScene",
//    "objects": [{"id", "name", "tag", "layer", "active", "position": [x, y], "rotation",
//                 "parent", "components": ["pcControl", ...]}, ...],
//    "state": {"levelManager": {"score": 3, ...}, ...}}
//
// "id" is the object's instance id, "parent" the parent's id or null, "rotation" the world
// rotation about z in degrees. "state" holds what each game component writes in WriteState
// (the managers' and the player's public fields), keyed by class name; a second live
// instance of the same class is keyed "Class#2", and so on. Engine components (sprites,
// sources, bodies) are left out of "state": a manager that owns one writes it as a nested
// object in its own entry. Objects come in creation order, so two runs
// with the same seed and input give identical files.
#include <string>

namespace sky {

class Scene;

class StateDump {
 public:
  static std::string ToJson(const Scene& scene, long frame);
  // Writes the dump; false (and a log line) when the file cannot be written.
  static bool Write(const Scene& scene, long frame, const std::string& path);
};

}  // namespace sky
