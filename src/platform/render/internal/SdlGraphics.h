#pragma once
// Part of the render module's inside (it names SDL types): nothing outside the module sees it.
// SdlGraphics: Graphics drawn with an SDL renderer. World calls go through the view set with
// SetView (the main camera's world-to-screen map); screen calls are in logical pixels.
// Sprites are drawn nearest-neighbour with alpha blending; a mirrored or turned model comes
// out as SDL's flip and rotation (a sheared model, from a turned parent with unequal scale,
// is drawn without its shear).
#include "platform/render/Graphics.h"

struct SDL_Renderer;

namespace sky {

class FontCache;
class TextureUploader;

class SdlGraphics : public Graphics {
 public:
  SdlGraphics(SDL_Renderer* renderer, TextureUploader& textures, FontCache& fonts);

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

 private:
  void Triangles(const std::vector<Vertex>& vertices, const Texture* texture, bool world);

  SDL_Renderer* renderer_;
  TextureUploader& textures_;
  FontCache& fonts_;
  Transform::Affine view_;
};

}  // namespace sky
