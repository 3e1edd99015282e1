/*
 * Records an object's path as timed points and draws them as a ribbon of triangles. Advance drops
 * expired points from the front of points_ and then moves or adds the head at the back, so the
 * deque stays in order of birth. Draw turns neighbouring points into quads, and its ages compare
 * each point's birth with clock_, which only Advance moves on.
 */
#include "platform/effects/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace sky {

TrailRenderer::TrailRenderer() : layer_(SortingLayers::IndexOf("Default")) {}

TrailRenderer::~TrailRenderer() {
  FrameHooks::Remove(this);
  DrawList::Remove(this);
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::SetSortingLayer(std::string_view name) { layer_ = SortingLayers::IndexOf(name); }

void TrailRenderer::OnEnable() {
  Clear();
  FrameHooks::Add(this);
  DrawList::Add(this);
}

void TrailRenderer::OnDisable() {
  FrameHooks::Remove(this);
  DrawList::Remove(this);
}

void TrailRenderer::Advance(float dt) {
  clock_ += dt;
  while (!points_.empty() && clock_ - points_.front().born > time) points_.pop_front();
  if (!emitting) return;
  const Vec2 here = transform().position().xy();
  const size_t n = points_.size();
  // Tests the head as last recorded, not `here`. With a minimum of 0.1 and steps of 0.04 from 0,
  // the head moves through 0.04, 0.08 and 0.12; the next frame leaves 0.12 in place and adds 0.16.
  if (n >= 2 && Vec2::Distance(points_[n - 2].position, points_.back().position) < minVertexDistance) {
    points_.back() = {here, clock_};  // the head has not yet gone far enough to stay behind
  } else {
    points_.push_back({here, clock_});
  }
}

void TrailRenderer::Draw(Graphics& g) {
  strip_.clear();
  const size_t n = points_.size();
  // strip_ is already cleared here, so lastVertexCount reads 0 for a trail too short to draw.
  if (n < 2) return;
  auto side = [&](size_t i, float& halfWidth, Color& color) {
    // Runs from 0 for a new point to 1 at expiry; a zero `time` counts as fully aged, which avoids
    // dividing by it.
    const float age = time > 0 ? Mathf::Clamp01((clock_ - points_[i].born) / time) : 1.f;
    halfWidth = 0.5f * Mathf::LerpUnclamped(startWidth, endWidth, age);
    color = Color::Lerp(startColor, endColor, age);
    // Perpendicular to the trail's direction through this point (averaged at the joints).
    const Vec2 prev = points_[i > 0 ? i - 1 : i].position;
    const Vec2 next = points_[i + 1 < n ? i + 1 : i].position;
    const Vec2 d = (next - prev).Normalized();
    return Vec2{-d.y, d.x};
  };
  strip_.reserve((n - 1) * 6);
  float w0 = 0;
  Color c0;
  Vec2 n0 = side(0, w0, c0);
  for (size_t i = 1; i < n; ++i) {
    float w1 = 0;
    Color c1;
    const Vec2 n1 = side(i, w1, c1);
    const Vec2 p0 = points_[i - 1].position, p1 = points_[i].position;
    const Vertex a{p0 + n0 * w0, c0, {0, 0}}, b{p0 - n0 * w0, c0, {0, 1}};
    const Vertex c{p1 + n1 * w1, c1, {1, 0}}, d{p1 - n1 * w1, c1, {1, 1}};
    strip_.insert(strip_.end(), {a, b, d, a, d, c});
    // Each segment starts from the previous one's end values, so neighbouring quads share an edge
    // without gaps.
    w0 = w1;
    c0 = c1;
    n0 = n1;
  }
  g.DrawTriangles(strip_);
}

void TrailRenderer::WriteState(StateWriter& out) const {
  out.Field("emitting", emitting);
  out.Field("time", time);
  out.Field("pointCount", pointCount());
}

}  // namespace sky
