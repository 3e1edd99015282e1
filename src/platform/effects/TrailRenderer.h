#pragma once
// TrailRenderer: a ribbon behind a moving object. While `emitting`, it records the object's
// world position each frame: the newest point follows the object and stays behind as a
// fixed point once it is `minVertexDistance` from the one before it. Points older than `time` seconds drop. Width and colour go
// from start (at the object) to end (at the oldest point) by each point's age, so the tail
// thins and fades as it expires. Drawn as one untextured triangle strip.
//
// Switching the component on starts an empty trail, so an old one never streaks across to a
// new place; `emitting` pauses recording while the old points age out.
#include <deque>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameHooks.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"

namespace sky {

class TrailRenderer : public Component, public FrameHook, public Drawable {
 public:
  TrailRenderer();
  ~TrailRenderer() override;

  // --- Settings ---
  float time = 0.5f;              // seconds a point lives
  float startWidth = 1;           // world units, at the object
  float endWidth = 0;             // world units, at the oldest point
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float minVertexDistance = 0.1f; // world units between recorded points
  bool emitting = true;

  // Drops every point.
  void Clear();
  // Recorded points (the newest last) and where the i-th is, in world units.
  int pointCount() const { return int(points_.size()); }
  Vec2 Point(int i) const { return points_.at(size_t(i)).position; }
  // Triangle vertices the last Draw produced (six per segment).
  int lastVertexCount() const { return int(strip_.size()); }

  void SetSortingLayer(std::string_view name);
  void SetSortingOrder(int order) { order_ = order; }

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt) override;
  int sortingLayerIndex() const override { return layer_; }
  int sortingOrder() const override { return order_; }
  void Draw(Graphics& g) override;
  void WriteState(StateWriter& out) const override;

 private:
  struct Sample {
    Vec2 position;
    float born = 0;  // on the trail's own clock
  };
  std::deque<Sample> points_;
  std::vector<Vertex> strip_;
  float clock_ = 0;
  int layer_;
  int order_ = 0;
};

}  // namespace sky
