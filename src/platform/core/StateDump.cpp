/*
 * Turns component fields and object poses into JSON. What a component writes in WriteState lands
 * in JsonStateWriter, which keeps a stack of open objects and adds to the innermost one. ToJson
 * walks the scene twice: first for the poses, inside the caller's pose scope if there is one, then
 * for everything else outside it. ordered_json keeps keys in the order they were added, so the
 * layout follows the order of the writes.
 */
#include "platform/core/StateDump.h"

#include <cmath>
#include <fstream>
#include <map>
#include <string_view>
#include <typeinfo>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"

namespace sky {
namespace {
using json = nlohmann::ordered_json;

// Floats rounded to 4 decimals: the dump is for reading and comparing, not for bit patterns.
double Round(double v) { return std::isfinite(v) ? std::round(v * 10000.0) / 10000.0 : 0.0; }

// The stack holds bare pointers into the JSON tree, and ordered_json may move an object's entries
// when it gains a key. They stay valid because only the innermost object is written to: a parent
// cannot grow until its open child has been popped.
class JsonStateWriter : public StateWriter {
 public:
  explicit JsonStateWriter(json& root) { stack_.push_back(&root); }
  void Field(std::string_view n, bool v) override { Top()[std::string(n)] = v; }
  void Field(std::string_view n, int v) override { Top()[std::string(n)] = v; }
  void Field(std::string_view n, long v) override { Top()[std::string(n)] = v; }
  // Rounding also hides the widening to double: 0.1f would print as 0.10000000149011612 and comes
  // out as 0.1. NaN and infinity become 0.
  void Field(std::string_view n, float v) override { Top()[std::string(n)] = Round(v); }
  void Field(std::string_view n, double v) override { Top()[std::string(n)] = Round(v); }
  void Field(std::string_view n, std::string_view v) override { Top()[std::string(n)] = std::string(v); }
  void Field(std::string_view n, Vec2 v) override { Top()[std::string(n)] = {Round(v.x), Round(v.y)}; }
  void Field(std::string_view n, Vec3 v) override {
    Top()[std::string(n)] = {Round(v.x), Round(v.y), Round(v.z)};
  }
  void Field(std::string_view n, Color v) override {
    Top()[std::string(n)] = {Round(v.r), Round(v.g), Round(v.b), Round(v.a)};
  }
  void Field(std::string_view n, const std::vector<std::string>& v) override { Top()[std::string(n)] = v; }
  void BeginObject(std::string_view n) override {
    json& child = Top()[std::string(n)];
    // Made an object at once, so a nested object that gets no fields shows as {} and not as null.
    child = json::object();
    stack_.push_back(&child);
  }
  void EndObject() override {
    // The root stays on the stack, so a surplus EndObject does nothing and Top always has an
    // object to return.
    if (stack_.size() > 1) stack_.pop_back();
  }

 private:
  json& Top() { return *stack_.back(); }
  std::vector<json*> stack_;
};
// Relies on the type names GCC and Clang give: a class pcControl outside any namespace is
// "9pcControl", while one directly in sky starts with "N3sky". rfind with position 0 tests the
// start of the name only.
bool IsEngineClass(const Component& c) {
  // Engine classes live in namespace sky ("N3sky" in the mangled name); game classes do not.
  return std::string_view(typeid(c).name()).rfind("N3sky", 0) == 0;
}
}  // namespace

std::string StateDump::ToJson(const Scene& scene, long frame, const PoseScope& atDrawnPoses) {
  struct Pose {
    Vec3 position;
    float rotation;
  };
  std::vector<Pose> poses;
  const auto readPoses = [&] {
    for (const auto& o : scene.objects())
      if (!o->pendingRemoval()) poses.push_back({o->transform().position(), o->transform().rotationZ()});
  };
  // The scope has to run readPoses exactly once, since the second walk takes one pose for each
  // object it lists.
  if (atDrawnPoses) atDrawnPoses(readPoses);
  else readPoses();
  size_t next = 0;
  json root;
  root["frame"] = frame;
  root["scene"] = scene.name();
  json objects = json::array();
  json state = json::object();
  std::map<std::string, int> seen;
  for (const auto& o : scene.objects()) {
    // Must skip the same objects as readPoses, or each later object would get another one's pose.
    if (o->pendingRemoval()) continue;
    const Transform& t = o->transform();
    json entry;
    entry["id"] = o->instanceId();
    entry["name"] = o->name();
    entry["tag"] = std::string(o->tag().name());
    entry["layer"] = o->layer();
    entry["active"] = o->activeInHierarchy();
    const Pose& pose = poses[next++];
    entry["position"] = {Round(pose.position.x), Round(pose.position.y)};
    entry["rotation"] = Round(pose.rotation);
    entry["parent"] = t.parent() ? json(t.parent()->gameObject().instanceId()) : json(nullptr);
    json comps = json::array();
    for (const auto& c : o->components()) {
      std::string cls = c->className();
      comps.push_back(cls);
      if (IsEngineClass(*c)) continue;  // engine parts show through the managers that own them
      json fields = json::object();
      JsonStateWriter writer(fields);
      c->WriteState(writer);
      if (fields.empty()) continue;
      // Counts only components that wrote something: of three with one class name where the second
      // writes nothing, the first is keyed by the plain name and the third gets "#2".
      int n = ++seen[cls];
      state[n == 1 ? cls : cls + "#" + std::to_string(n)] = std::move(fields);
    }
    entry["components"] = std::move(comps);
    objects.push_back(std::move(entry));
  }
  root["objects"] = std::move(objects);
  root["state"] = std::move(state);
  return root.dump(1);
}

std::string StateDump::FieldsJson(const std::function<void(StateWriter&)>& write) {
  // Starts as an object because a default json is null and would print "null" when nothing is
  // written.
  json fields = json::object();
  FieldsInto(write, fields);
  return fields.dump();
}

void StateDump::FieldsInto(const std::function<void(StateWriter&)>& write, json& into) {
  JsonStateWriter writer(into);
  if (write) write(writer);
}

bool StateDump::IsGameClass(const Component& component) { return !IsEngineClass(component); }

// Engine classes are not filtered out here, so one that writes fields gives true although ToJson
// leaves it out of "state".
bool StateDump::WritesState(const Component& component) {
  // Any field, or any nested object even empty, makes the fields something other than {}.
  class AnyField : public StateWriter {
   public:
    bool any = false;
    void Field(std::string_view, bool) override { any = true; }
    void Field(std::string_view, int) override { any = true; }
    void Field(std::string_view, long) override { any = true; }
    void Field(std::string_view, float) override { any = true; }
    void Field(std::string_view, double) override { any = true; }
    void Field(std::string_view, std::string_view) override { any = true; }
    void Field(std::string_view, Vec2) override { any = true; }
    void Field(std::string_view, Vec3) override { any = true; }
    void Field(std::string_view, Color) override { any = true; }
    void Field(std::string_view, const std::vector<std::string>&) override { any = true; }
    void BeginObject(std::string_view) override { any = true; }
    void EndObject() override {}
  } writer;
  component.WriteState(writer);
  return writer.any;
}

bool StateDump::Write(const Scene& scene, long frame, const std::string& path, const PoseScope& atDrawnPoses) {
  // Opened before the dump is built, so a bad path costs no scene walk; a file already there is
  // emptied at this point.
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out) {
    Log::Warn("could not write the state dump " + path);
    return false;
  }
  out << ToJson(scene, frame, atDrawnPoses) << '\n';
  return bool(out);
}

}  // namespace sky
