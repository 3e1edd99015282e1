#pragma once
// Part of the render module's inside (it names SDL types): nothing outside the module sees it.
// SdlGraphics: Graphics drawn with an SDL renderer. World calls go through the view set with
// SetView (the main camera's world-to-screen map); screen calls are in logical pixels.
// Sprites are drawn nearest-neighbour with alpha blending; a mirrored or turned model comes
// out as SDL's flip and rotation (a sheared model, from a turned parent with unequal scale,
// is drawn without its shear). On the software renderer, sprites stretched upright come from
// ready-scaled copies (see ScaledCopies), or, when big and opaque, are stretched straight into
// the frame (see FrameStretch).
#include "platform/render/Graphics.h"
#include "platform/render/internal/ScaledCopies.h"

#include <cstdint>
#include <memory>

#include "platform/render/internal/FrameStretch.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace sky {

class FontCache;
class TextureUploader;

class SdlGraphics : public Graphics {
 public:
  // `frame`: the surface a software renderer draws into (its pixels may move between frames),
  // or nullptr.
  SdlGraphics(SDL_Renderer* renderer, TextureUploader& textures, FontCache& fonts, SDL_Surface* frame = nullptr);
  ~SdlGraphics() override;
  // Call after each frame is drawn (keeps the scaled copies the frames still use).
  void EndFrame();

  // The world-to-screen map that world calls use until the next SetView.
  void SetView(const Transform::Affine& worldToScreen) { view_ = worldToScreen; }
  const Transform::Affine& view() const { return view_; }

  void DrawSprite(const Sprite& sprite, const Transform::Affine& model, Color tint, bool flipX = false,
                  bool flipY = false) override;
  void DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture = nullptr) override;
  void DrawSpriteScreen(const Sprite& sprite, Rect dest, Color tint, Rect source = {0, 0, 1, 1}, float degrees = 0,
                        bool flipX = false) override;
  void FillRectScreen(Rect dest, Color color) override;
  void DrawTrianglesScreen(const std::vector<Vertex>& vertices, const Texture* texture = nullptr) override;
  void DrawText(std::string_view text, Vec2 anchor, float sizePx, Color color, TextAlign align, float outlinePx = 0,
                Color outline = Color::Black()) override;
  Vec2 MeasureText(std::string_view text, float sizePx) override;
  Vec2 WorldToScreen(Vec2 world) const override { return view_.Apply(world); }

  // Kept pixels (KeptPixels.cpp): read from and written into the frame's surface.
  bool KeepsPixels() const override;
  bool PaintsOpaque(const Sprite& sprite, Color tint, Rect source) const override;
  bool KeepPixels(const PixelBox& box, std::vector<uint32_t>& out) override;
  bool PutPixels(const PixelBox& box, const std::vector<uint32_t>& pixels) override;
  void SetCovered(const PixelBox& box) override { covered_ = box; }

 private:
  void Triangles(const std::vector<Vertex>& vertices, const Texture* texture, bool world);
  // A draw that lands wholly inside the covered box (SetCovered): its pixels would be written
  // over, so it is left out.
  bool Hidden(Rect drawn) const { return !covered_.empty() && covered_.Holds(drawn); }
  // Blits a scaled copy into `at` but for the covered box: clipped to the bands around it
  // (a one-to-one blit clipped is the same pixels, fewer of them).
  void DrawAround(const ScaledCopies::Stretched& scaled, const SDL_Rect& at);
  // A large translucent fill on the software renderer: SDL's blended fill divides every
  // channel of every pixel, so it is drawn as strips of an opaque texture of the colour, the
  // fill's alpha as the texture's, one output pixel to one texel (the blitter's fast row
  // mixing). False when the shade texture cannot be had (then the plain fill draws).
  bool ShadeRect(Rect dest, Color color);
  // The same mix, written straight into the frame's pixels when it is XRGB or ARGB and no clip
  // is set: the strips' blitter mixes a pixel at a time, this a row at a time, to the same
  // values. False when it cannot (then the strips draw).
  bool ShadeFrame(int x0, int y0, int x1, int y1, uint32_t colour, uint8_t alpha);
  // Draws `src` of `tex` into `dst`, turned and flipped (an SDL_RendererFlip).
  void Copy(const Sprite& sprite, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, Color tint,
            double degrees, int flip);

  SDL_Renderer* renderer_;
  SDL_Surface* frame_;
  TextureUploader& textures_;
  FontCache& fonts_;
  Transform::Affine view_;
  std::unique_ptr<ScaledCopies> copies_;  // software renderer only
  FrameStretch straight_;                 // with copies_: big opaque art, without a copy
  SDL_Texture* shade_ = nullptr;          // ShadeRect's strip, of shadeWidth_ x kShadeRows
  int shadeWidth_ = 0;
  uint32_t shadeColour_ = 0;
  PixelBox covered_;  // until PutPixels or the frame's end
};

}  // namespace sky
