/*
 * Keeps keyframes sorted with no two at the same time, and evaluates the value between them. Every
 * key enters through AddKey, which upholds that order; Evaluate first folds the time into the key
 * range, then blends the two keys around it.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/DetMath.h"

namespace sky {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode) : mode_(mode) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With both tangents equal to the slope, the Hermite form gives a straight line: (0, 0) to (2,
  // 10) has slope 5. Equal times would divide by zero; there the second key replaces the first.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return int(it - keys_.begin());
}

float AnimationCurve::Wrapped(float t) const {
  const float start = startTime(), span = endTime() - startTime();
  // Times inside the range, both ends included, pass unchanged, so a looping curve still gives its
  // last value exactly at the end.
  if (span <= 0 || wrap_ == CurveWrap::Clamp || (t >= start && t <= start + span)) return t;
  float u = DetMath::Fmod(t - start, span);
  // Times before the start give a negative remainder. With keys from 1 to 3, looping, t = 0.5
  // gives -0.5, then 1.5, and returns 2.5.
  if (u < 0) u += span;
  if (wrap_ == CurveWrap::PingPong) {
    // Odd passes run backwards.
    float pass = std::floor((t - start) / span);
    if (DetMath::Fmod(std::fabs(pass), 2.f) == 1.f) u = span - u;
  }
  return start + u;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  t = Wrapped(t);
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The segment [k0, k1] with k0.time <= t < k1.time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  // The two end checks above leave a key on each side of t, and distinct key times keep dt above
  // zero.
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  switch (mode_) {
    case CurveInterpolation::Step:
      return k0.value;
    case CurveInterpolation::Linear:
      return k0.value + (k1.value - k0.value) * s;
    case CurveInterpolation::Hermite:
      break;
  }
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace sky
