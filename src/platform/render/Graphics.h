#pragma once
// Graphics: what drawables draw with. World calls take world units (y up) and go through the
// main camera; screen calls take logical screen pixels (720x1280, origin top left, y down).
// An abstract interface, so tests can record draws without a renderer.
#include <string_view>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"

namespace sky {

enum class TextAlign { Left, Center, Right };

struct Vertex {
  Vec2 position;  // world units (world calls) or screen pixels (screen calls)
  Color color;
  Vec2 uv;        // texture coordinates in [0, 1], (0, 0) at the texture's top left, v down (ignored without a texture)
};

class Graphics {
 public:
  virtual ~Graphics() = default;

  // --- World space (through the main camera) ---
  // Draws `sprite` placed by `model` (the object's local-to-world map): the pivot sits at the
  // model's origin and one world unit is pixelsPerUnit art pixels.
  virtual void DrawSprite(const Sprite& sprite, const Transform::Affine& model, Color tint, bool flipX = false,
                          bool flipY = false) = 0;
  // Triangles (three vertices each) in world units, optionally textured.
  virtual void DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture = nullptr) = 0;

  // --- Screen space (logical pixels) ---
  // Draws the part `source` (fractions of the sprite's rect, 0..1, origin top left) of
  // `sprite` into `dest`, turned by `degrees` clockwise about the destination's centre.
  virtual void DrawSpriteScreen(const Sprite& sprite, Rect dest, Color tint, Rect source = {0, 0, 1, 1},
                                float degrees = 0, bool flipX = false) = 0;
  virtual void FillRectScreen(Rect dest, Color color) = 0;
  virtual void DrawTrianglesScreen(const std::vector<Vertex>& vertices, const Texture* texture = nullptr) = 0;
  // One line of text with its top-left, top-centre or top-right at `anchor`, `sizePx` tall,
  // with an outline of `outlinePx` (0: none) in `outline` colour.
  virtual void DrawText(std::string_view text, Vec2 anchor, float sizePx, Color color, TextAlign align,
                        float outlinePx = 0, Color outline = Color::Black()) = 0;
  // Width and height in logical pixels of `text` at `sizePx`.
  virtual Vec2 MeasureText(std::string_view text, float sizePx) = 0;

  // World point to logical screen pixels through the main camera.
  virtual Vec2 WorldToScreen(Vec2 world) const = 0;
};

}  // namespace sky
