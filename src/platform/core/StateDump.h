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
//
// An object's "position" and "rotation" are where the frame drew it: `atDrawnPoses`, when
// given, runs its argument with the moving bodies shown at their drawn poses (see the
// engine's DrawnPoses); "state" is read outside it, so a body's own physics position stays
// there.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sky {

class Scene;
class Component;
class StateWriter;

class StateDump {
 public:
  using PoseScope = std::function<void(const std::function<void()>&)>;
  static std::string ToJson(const Scene& scene, long frame, const PoseScope& atDrawnPoses = {});
  // Writes the dump; false (and a log line) when the file cannot be written.
  static bool Write(const Scene& scene, long frame, const std::string& path, const PoseScope& atDrawnPoses = {});
  // The fields `write` gives, as one compact JSON object (`{"score":3,"dead":false}`), with
  // the dump's rounding; "{}" when it writes none.
  static std::string FieldsJson(const std::function<void(StateWriter&)>& write);
  // The same fields written straight into the object `into` (after what it holds).
  static void FieldsInto(const std::function<void(StateWriter&)>& write, nlohmann::ordered_json& into);
  // A class of the game (not of the engine): the classes whose fields the dump shows.
  static bool IsGameClass(const Component& component);
  // Whether the component's WriteState writes anything (FieldsJson of it is not "{}"), found
  // without building the fields.
  static bool WritesState(const Component& component);
};

}  // namespace sky
