#pragma once
// Graphics: what drawables draw with. World calls take world units (y up) and go through the
// main camera; screen calls take logical screen pixels (720x1280, origin top left, y down).
// An abstract interface, so tests can record draws without a renderer.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"

namespace sky {

enum class TextAlign { Left, Center, Right };

// A box of whole frame pixels, [x0, x1) x [y0, y1) (logical pixels: the frame is drawn at the
// logical size).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  // Whether `r` lies wholly inside, or meets it at all.
  bool Holds(Rect r) const { return r.x >= float(x0) && r.y >= float(y0) && r.x + r.w <= float(x1) && r.y + r.h <= float(y1); }
  bool Meets(Rect r) const { return r.x < float(x1) && r.y < float(y1) && r.x + r.w > float(x0) && r.y + r.h > float(y0); }
  bool operator==(const PixelBox&) const = default;
};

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

  // --- Kept pixels (a still panel's, kept between frames; see CanvasLayer) ---
  // Whether the frame's pixels can be kept and put back: the software renderer, drawing into
  // a frame of its own at the logical size. Else the calls below do nothing.
  virtual bool KeepsPixels() const { return false; }
  // Whether DrawSpriteScreen(sprite, dest, tint, source) upright paints every pixel of its
  // destination opaque, whatever lay under it.
  virtual bool PaintsOpaque(const Sprite&, Color /*tint*/, Rect /*source*/) const { return false; }
  // The frame's pixels in `box` as drawn so far, in a form of the renderer's own (PutPixels
  // reads it); false when they cannot be read, or part of them was left undrawn (under a
  // covered box).
  virtual bool KeepPixels(const PixelBox& /*box*/, std::vector<uint32_t>& /*out*/) { return false; }
  // Writes pixels kept from `box` back into it (over anything drawn there). Putting the
  // covered box back ends SetCovered; a box inside it is not written (it will be written over).
  virtual bool PutPixels(const PixelBox& /*box*/, const std::vector<uint32_t>& /*pixels*/) { return false; }
  // Says that `box` will be written over by PutPixels later in this frame: until then, draws
  // that land wholly inside it may be left out and large fills mixed only around it. The
  // last one said holds (the topmost panel's: the overlays say theirs in drawing order).
  virtual void SetCovered(const PixelBox& /*box*/) {}
};

}  // namespace sky
