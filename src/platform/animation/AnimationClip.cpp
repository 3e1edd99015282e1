/*
 * Stores clips as curves and time-sorted events, and keeps one process-wide table that maps
 * property names to setters. AddKey finds or starts the curve for a path and property, and the
 * curve holds the property as an index into that table. Playback passes the index to Apply, so
 * entries are appended or rebound but never removed or reordered.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace sky {
namespace {
struct Entry {
  std::string name;
  AnimationClip::PropertySetter setter;
};

std::vector<Entry> BuiltIns() {
  // Changes one component of a copy, so setting x to 3 on a position whose y is 2 leaves y at 2.
  // Curves on x and y of one object therefore combine.
  auto axis = [](Vec3 v, int i, float x) {
    (i == 0 ? v.x : v.y) = x;
    return v;
  };
  return {
      {"localPosition.x", [=](GameObject& o, float v) { o.transform().SetLocalPosition(axis(o.transform().localPosition(), 0, v)); }},
      {"localPosition.y", [=](GameObject& o, float v) { o.transform().SetLocalPosition(axis(o.transform().localPosition(), 1, v)); }},
      {"localRotationZ", [](GameObject& o, float v) { o.transform().SetLocalRotationZ(v); }},
      {"localScale.x", [=](GameObject& o, float v) { o.transform().SetLocalScale(axis(o.transform().localScale(), 0, v)); }},
      {"localScale.y", [=](GameObject& o, float v) { o.transform().SetLocalScale(axis(o.transform().localScale(), 1, v)); }},
  };
}

std::vector<Entry>& Registry() {
  static std::vector<Entry> registry = BuiltIns();
  return registry;
}
}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

AnimationClip::Curve& AnimationClip::CurveFor(std::string_view path, std::string_view property, bool& created) {
  const PropertyId id = Property(property);
  for (Curve& c : curves_)
    if (c.path == path && c.property == id) {
      created = false;
      return c;
    }
  created = true;
  // Growing the vector may move every curve, which ends references returned by earlier AddKey
  // calls.
  curves_.push_back({std::string(path), id, AnimationCurve({}, CurveInterpolation::Linear)});
  return curves_.back();
}

AnimationCurve& AnimationClip::AddKey(std::string_view path, std::string_view property, float time, float value) {
  bool created = false;
  Curve& c = CurveFor(path, property, created);
  c.curve.AddKey(time, value);
  return c.curve;
}

void AnimationClip::AddEvent(float time, std::string message) {
  // upper_bound lands after equal times: with events at 0, 0.5 and 1, a new one at 0.5 goes to
  // index 2. Animator::SendEvents stops at the first event past its range, so it relies on this
  // order.
  auto at = std::upper_bound(events_.begin(), events_.end(), time, [](float t, const Event& e) { return t < e.time; });
  events_.insert(at, Event{time, std::move(message)});
}

AnimationClip::PropertyId AnimationClip::BindProperty(std::string_view name, PropertySetter setter) {
  PropertyId id = Property(name);
  Registry()[size_t(id.index)].setter = std::move(setter);
  return id;
}

AnimationClip::PropertyId AnimationClip::Property(std::string_view name) {
  auto& reg = Registry();
  for (size_t i = 0; i < reg.size(); ++i)
    if (reg[i].name == name) return PropertyId{int(i)};
  // The empty setter holds the index, so curves made before the binding begin to write once
  // BindProperty fills it.
  reg.push_back({std::string(name), nullptr});
  return PropertyId{int(reg.size() - 1)};
}

const std::string& AnimationClip::PropertyName(PropertyId id) {
  static const std::string kNone;
  auto& reg = Registry();
  return id.index >= 0 && size_t(id.index) < reg.size() ? reg[size_t(id.index)].name : kNone;
}

bool AnimationClip::IsBound(PropertyId id) {
  auto& reg = Registry();
  return id.index >= 0 && size_t(id.index) < reg.size() && reg[size_t(id.index)].setter != nullptr;
}

bool AnimationClip::Apply(PropertyId id, GameObject& target, float value) {
  auto& reg = Registry();
  // Calling an empty std::function would throw, so an unbound property is turned away here.
  if (id.index < 0 || size_t(id.index) >= reg.size() || !reg[size_t(id.index)].setter) return false;
  reg[size_t(id.index)].setter(target, value);
  return true;
}

}  // namespace sky
