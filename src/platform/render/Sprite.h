#pragma once
// Sprite: a region of a texture with a pivot and a scale in art pixels per world unit.
// Cheap to copy: it shares its texture.
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Texture.h"

namespace sky {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                  // region in texture pixels, origin at the texture's top left
  Vec2 pivot{0.5f, 0.5f};     // the sprite's origin within the rect: (0, 0) bottom left, (1, 1) top right
  float pixelsPerUnit = 3.6f; // art pixels per world unit (1 art pixel = 4 logical pixels on screen)
  std::string name;

  explicit operator bool() const { return texture != nullptr; }
  // Size in world units.
  Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // A sprite showing the whole texture.
  static Sprite Whole(std::shared_ptr<Texture> tex, float pixelsPerUnit = 3.6f, Vec2 pivot = {0.5f, 0.5f});
  bool operator==(const Sprite& o) const { return texture == o.texture && rect == o.rect; }
};

}  // namespace sky
