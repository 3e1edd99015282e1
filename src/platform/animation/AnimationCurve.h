#pragma once
// AnimationCurve: a value over time, given by keyframes. Between keys the curve follows a
// cubic Hermite spline through the keys' values with their tangents (slopes in value per
// second), or a straight line, or holds each key's value until the next key (pixel-art
// poses snap rather than glide). Outside the keys the curve holds its end values, or repeats
// (loop, ping-pong) when a wrap mode says so.
#include <vector>

namespace sky {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at this key
  float outTangent = 0;  // slope leaving this key
};

enum class CurveInterpolation {
  Hermite,  // smooth, shaped by the keys' tangents
  Linear,   // straight lines between keys (tangents ignored)
  Step,     // each key's value until the next key
};

enum class CurveWrap {
  Clamp,     // the first value before the keys, the last after them
  Loop,      // the key range repeats
  PingPong,  // the key range plays forward, then backward
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode = CurveInterpolation::Hermite);

  // A straight line from (t0, v0) to (t1, v1), held beyond the ends.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), starting and ending with zero slope.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // The value `v` everywhere (keys at t0 and t1).
  static AnimationCurve Constant(float t0, float t1, float v);

  // Adds a key, keeping the keys sorted; a key at the time of an existing one replaces it.
  // Returns the key's index.
  int AddKey(Keyframe key);
  // Adds a key with flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

  // The curve's value at time `t`; 0 without keys.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return int(keys_.size()); }
  // Time of the first and the last key (0 without keys).
  float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

  CurveInterpolation interpolation() const { return mode_; }
  void SetInterpolation(CurveInterpolation mode) { mode_ = mode; }
  CurveWrap wrapMode() const { return wrap_; }
  void SetWrapMode(CurveWrap wrap) { wrap_ = wrap; }

 private:
  float Wrapped(float t) const;

  std::vector<Keyframe> keys_;
  CurveInterpolation mode_ = CurveInterpolation::Hermite;
  CurveWrap wrap_ = CurveWrap::Clamp;
};

}  // namespace sky
