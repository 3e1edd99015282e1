#pragma once
// SpriteRenderer: draws one sprite at its object's transform (mirrored and turned parents
// included). It is in the draw list while it is enabled on an active object.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace sky {

class SpriteRenderer : public Component, public Drawable {
 public:
  Sprite sprite;             // nothing is drawn while it has no texture
  bool flipX = false;        // mirrors about the pivot, left to right
  bool flipY = false;        // mirrors about the pivot, top to bottom
  Color color = Color::White();  // tint; its alpha fades the sprite

  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}
  ~SpriteRenderer() override;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  // Moves the sprite to the named sorting layer (unknown names mean "Default").
  void SetSortingLayer(std::string_view name);
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The axis-aligned box, in world units, that the sprite covers now (empty without a sprite).
  Rect bounds() const;

  int sortingLayerIndex() const override { return sortingLayerIndex_; }
  int sortingOrder() const override { return sortingOrder_; }
  void Draw(Graphics& g) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void WriteState(StateWriter& out) const override;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingLayerIndex_ = SortingLayers::IndexOf("Default");
  int sortingOrder_ = 0;
};

}  // namespace sky
