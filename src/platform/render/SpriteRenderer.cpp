/*
 * Keeps a sprite in the shared DrawList while its component is enabled and draws it at the
 * object's current transform. Only OnEnable adds it; disabling, destroying and the destructor each
 * remove it, so the list is not left with a pointer to a dead renderer, and Remove may be called
 * more than once for the same one.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/render/Graphics.h"

namespace sky {

SpriteRenderer::~SpriteRenderer() { DrawList::Remove(this); }

void SpriteRenderer::SetSortingLayer(std::string_view name) {
  sortingLayerName_ = std::string(name);
  sortingLayerIndex_ = SortingLayers::IndexOf(name);
}

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {};
  Vec2 size = sprite.worldSize();
  // Corners are measured from the pivot: size (4, 2) with a centred pivot gives lo (-2, -1) and hi
  // (2, 1).
  Vec2 lo{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
  Vec2 hi = lo + size;
  Transform::Affine m = transform().localToWorld();
  // A turned object can have any corner as its outermost, so all four are transformed.
  Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  Vec2 mn = corners[0], mx = corners[0];
  for (const Vec2& c : corners) {
    mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
    mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void SpriteRenderer::Draw(Graphics& g) {
  if (!sprite || color.a <= 0.f) return;
  g.DrawSprite(sprite, transform().localToWorld(), color, flipX, flipY);
}

void SpriteRenderer::OnEnable() { DrawList::Add(this); }
void SpriteRenderer::OnDisable() { DrawList::Remove(this); }
void SpriteRenderer::OnDestroy() { DrawList::Remove(this); }

void SpriteRenderer::WriteState(StateWriter& out) const {
  out.Field("sprite", sprite.name);
  out.Field("flipX", flipX);
  out.Field("enabled", enabled());
}

}  // namespace sky
