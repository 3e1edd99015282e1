#pragma once
// AnimationClip: a named piece of motion, `length` seconds long, playing once or looping. Its
// curves act on objects under the animator's object, each named by a relative path of child
// names ("body/armL"; "" is the animator's own object), and set one property of that object.
// Its events send a message (GameObject::SendMessage) to the animator's object when playback
// passes their time.
//
// Properties are named once and bound to a setter; the transform ones are built in:
//   localPosition.x, localPosition.y, localRotationZ (degrees), localScale.x, localScale.y.
// The game binds the rest (a sprite's enabled flag, a colour's alpha) with BindProperty.
//
// Clips are data: build one at start-up and share it between every animator that plays it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace sky {

class GameObject;

class AnimationClip {
 public:
  // A property name turned into a number once, so playback never compares strings.
  struct PropertyId {
    int index = -1;
    bool operator==(const PropertyId&) const = default;
  };
  using PropertySetter = std::function<void(GameObject&, float)>;

  struct Curve {
    std::string path;
    PropertyId property;
    AnimationCurve curve;
  };
  struct Event {
    float time = 0;
    std::string message;
  };

  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Adds a key to the curve of `property` on `path` (created with linear interpolation when
  // new) and returns that curve, e.g. to switch it to step interpolation for snapping poses.
  // The reference stays valid until the next curve is added.
  AnimationCurve& AddKey(std::string_view path, std::string_view property, float time, float value);
  // Adds an event sending `message` at `time` seconds into the clip (0..length inclusive).
  void AddEvent(float time, std::string message);

  const std::vector<Curve>& curves() const { return curves_; }
  // Sorted by time; events at the same time keep the order they were added in.
  const std::vector<Event>& events() const { return events_; }

  // --- The property registry (shared by all clips) ---
  // Kept once per process, not per engine: the controllers and clips are built once at
  // start-up and shared by every scene and engine that plays them, and a property's id must
  // mean the same setter in all of them. The transform's properties are bound on first use;
  // binding a name again replaces its setter and keeps its id.
  // Binds (or rebinds) the setter that a curve on `name` calls; returns its id.
  static PropertyId BindProperty(std::string_view name, PropertySetter setter);
  // The id of `name`; a name nobody bound yet gets an id too (its curves write nothing
  // until it is bound).
  static PropertyId Property(std::string_view name);
  static const std::string& PropertyName(PropertyId id);
  static bool IsBound(PropertyId id);
  // Calls the setter of `id` on `target`; false when no setter is bound.
  static bool Apply(PropertyId id, GameObject& target, float value);

 private:
  Curve& CurveFor(std::string_view path, std::string_view property, bool& created);

  std::string name_;
  float length_;
  bool loop_;
  std::vector<Curve> curves_;
  std::vector<Event> events_;
};

}  // namespace sky
