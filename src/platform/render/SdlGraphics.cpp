#include "platform/render/internal/SdlGraphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/internal/FontCache.h"
#include "platform/render/internal/ScaledCopies.h"
#include "platform/render/internal/TextureUploader.h"

namespace sky {
namespace {
// Clamps before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, which rounds
// to 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Opaque art drawn without fading needs no blending: the software blitter then copies rows
// instead of mixing every pixel (the full-screen sky is such a layer).
void Tint(SDL_Texture* tex, Color c, bool opaque = false) {
  SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.a));
  // The test uses the rounded byte, so an alpha of 0.999 (254.7, hence 255) still counts as
  // unfaded.
  SDL_SetTextureBlendMode(tex, opaque && Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Rounds instead of truncating, so a 15.9999 left by float arithmetic still means pixel 16.
SDL_Rect PixelRect(float x, float y, float w, float h) {
  return {int(std::lround(x)), int(std::lround(y)), int(std::lround(w)), int(std::lround(h))};
}

// Angles within a thousandth of a degree of upright draw upright: the software renderer
// then blits instead of rotating.
double Upright(double degrees) {
  // fmod keeps the sign, so -90 becomes 270 after the shift. A tiny negative angle such as -0.0005
  // lands at 359.9995, which is why the upper end is tested too.
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  if (d < 1e-3 || d > 360.0 - 1e-3) return 0.0;
  return d;
}
}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, TextureUploader& textures, FontCache& fonts, SDL_Surface* frame)
    : renderer_(renderer), frame_(frame), textures_(textures), fonts_(fonts) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0)
    copies_ = std::make_unique<ScaledCopies>(renderer);
}

SdlGraphics::~SdlGraphics() {
  if (shade_) SDL_DestroyTexture(shade_);
}

void SdlGraphics::EndFrame() {
  covered_ = {};
  fonts_.EndFrame();
  if (copies_) copies_->EndFrame();
}

void SdlGraphics::DrawSprite(const Sprite& sprite, const Transform::Affine& model, Color tint, bool flipX,
                             bool flipY) {
  if (!sprite || sprite.rect.w <= 0 || sprite.rect.h <= 0 || sprite.pixelsPerUnit <= 0) return;
  SDL_Texture* tex = textures_.Get(*sprite.texture);
  if (!tex) return;
  Transform::Affine m = model;
  // The mirrors go on the right of the model, so they act in the sprite's own space, about its
  // pivot, before the object's turn and scale.
  if (flipX) m = m * Transform::Affine{-1, 0, 0, 1, 0, 0};
  if (flipY) m = m * Transform::Affine{1, 0, 0, -1, 0, 0};
  const Transform::Affine s = view_ * m;

  // Texture pixels (u right, v down) to screen: split into rotation, scale and a mirror.
  const float inv = 1.f / sprite.pixelsPerUnit;
  // (p, r) is the screen step for one texel to the right and (q, t) the step for one texel down;
  // the minus signs turn local y, which runs up, into v. With s.a = 14.4, s.d = -14.4 and 3.6
  // pixels per unit, p and t are both 4.
  const float p = s.a * inv, q = -s.b * inv, r = s.c * inv, t = -s.d * inv;
  const float scaleU = std::hypot(p, r);
  // A sprite squeezed to no width has no visible pixels and no usable angle.
  if (scaleU < 1e-6f) return;
  double angle = std::atan2(r, p);
  const float cs = float(std::cos(angle)), sn = float(std::sin(angle));
  const float v = -sn * q + cs * t;  // the v axis after undoing the rotation (shear dropped)
  const float scaleV = std::fabs(v);
  if (scaleV < 1e-6f) return;
  double degrees = angle * Mathf::Rad2Deg;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  if (v < 0) {
    // A mirror: turned more than a quarter, it reads as a left-right flip half a turn back.
    if (std::fabs(degrees) > 90.0) {
      // flipX on an upright sprite gives p = -4 and t = 4, hence an angle of 180 and v = -4.
      // Adding 180 makes 360, which Upright turns into 0: a plain left-right flip without
      // rotation.
      degrees += 180.0;
      flip = SDL_FLIP_HORIZONTAL;
    } else {
      flip = SDL_FLIP_VERTICAL;
    }
  }

  const Rect& rc = sprite.rect;
  // SDL turns the copy about the centre of its target rectangle, so the centre is what goes
  // through the transform. A pivot of (0.5, 0.5) puts it at the object's origin; (0, 0) puts it
  // half the size right and up from there.
  const Vec2 centre = s.Apply({(0.5f - sprite.pivot.x) * rc.w * inv, (0.5f - sprite.pivot.y) * rc.h * inv});
  const float w = rc.w * scaleU, h = rc.h * scaleV;
  const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  const SDL_Rect src = PixelRect(rc.x, rc.y, rc.w, rc.h);
  Copy(sprite, tex, src, dst, tint, Upright(degrees), flip);
}

void SdlGraphics::Copy(const Sprite& sprite, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, Color tint,
                       double degrees, int flip) {
  if (!covered_.empty()) {
    // Turned, it stays within its half diagonal of its centre.
    const float r = degrees == 0 ? 0 : std::hypot(dst.w, dst.h) * 0.5f;
    const Rect drawn = degrees == 0 ? Rect{dst.x - 1, dst.y - 1, dst.w + 2, dst.h + 2}
                                    : Rect{dst.x + dst.w * 0.5f - r - 1, dst.y + dst.h * 0.5f - r - 1, 2 * r + 2, 2 * r + 2};
    if (Hidden(drawn)) return;
  }
  if (copies_ && degrees == 0 && flip == SDL_FLIP_NONE) {
    // The software renderer places a copy at whole pixels, truncating; so does this.
    const SDL_Rect at{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (straight_.DrawOpaque(renderer_, frame_, *sprite.texture, src, at, tint)) return;
    if (const ScaledCopies::Stretched scaled = copies_->Get(sprite.texture, src, at.w, at.h)) {
      Tint(scaled.texture, tint, scaled.opaque);
      if (!covered_.empty()) DrawAround(scaled, at);
      else copies_->Draw(scaled, at);
      return;
    }
  }
  Tint(tex, tint, sprite.texture->opaque());
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, degrees, nullptr, SDL_RendererFlip(flip));
}

void SdlGraphics::DrawSpriteScreen(const Sprite& sprite, Rect dest, Color tint, Rect source, float degrees,
                                   bool flipX) {
  if (!sprite || dest.w <= 0 || dest.h <= 0) return;
  SDL_Texture* tex = textures_.Get(*sprite.texture);
  if (!tex) return;
  const Rect& rc = sprite.rect;
  // source is in fractions of the sprite's rect: x 0.5 and w 0.5 of a 40 pixel wide rect take its
  // right 20 pixels.
  const SDL_Rect src = PixelRect(rc.x + source.x * rc.w, rc.y + source.y * rc.h, source.w * rc.w, source.h * rc.h);
  if (src.w <= 0 || src.h <= 0) return;
  const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
  Copy(sprite, tex, src, dst, tint, Upright(degrees), flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlGraphics::FillRectScreen(Rect dest, Color color) {
  if (dest.w <= 0 || dest.h <= 0 || color.a <= 0) return;
  if (Hidden({dest.x - 1, dest.y - 1, dest.w + 2, dest.h + 2})) return;
  constexpr float kShadeFrom = 256 * 256;  // logical pixels of area: the panels' dims, the fades
  if (copies_ && Byte(color.a) < 255 && dest.w * dest.h >= kShadeFrom && ShadeRect(dest, color)) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  const SDL_FRect r{dest.x, dest.y, dest.w, dest.h};
  SDL_RenderFillRectF(renderer_, &r);
}

bool SdlGraphics::ShadeRect(Rect dest, Color color) {
  constexpr int kShadeRows = 64;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  const int x0 = int(std::lround(dest.x * sx)), x1 = int(std::lround((dest.x + dest.w) * sx));
  const int y0 = int(std::lround(dest.y * sy)), y1 = int(std::lround((dest.y + dest.h) * sy));
  if (x1 <= x0 || y1 <= y0) return true;
  const uint32_t colour = uint32_t(Byte(color.r)) << 16 | uint32_t(Byte(color.g)) << 8 | Byte(color.b);
  if (ShadeFrame(x0, y0, x1, y1, colour, Byte(color.a))) return true;
  if (!shade_ || shadeWidth_ != x1 - x0 || shadeColour_ != colour) {
    if (shade_) SDL_DestroyTexture(shade_);
    shadeWidth_ = x1 - x0;
    shadeColour_ = colour;
    shade_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, shadeWidth_, kShadeRows);
    if (!shade_) return false;
    const std::vector<uint32_t> pixels(size_t(shadeWidth_) * kShadeRows, colour);
    SDL_UpdateTexture(shade_, nullptr, pixels.data(), shadeWidth_ * 4);
  }
  SDL_SetTextureColorMod(shade_, 255, 255, 255);
  SDL_SetTextureAlphaMod(shade_, Byte(color.a));
  SDL_SetTextureBlendMode(shade_, SDL_BLENDMODE_BLEND);
  // In output pixels (scale 1; the letterbox's viewport stays), so that every strip is blitted
  // one to one and the strips meet without a gap or an overlap.
  SDL_RenderSetScale(renderer_, 1, 1);
  for (int y = y0; y < y1; y += kShadeRows) {
    const int h = std::min(kShadeRows, y1 - y);
    const SDL_Rect src{0, 0, shadeWidth_, h}, dst{x0, y, shadeWidth_, h};
    SDL_RenderCopy(renderer_, shade_, &src, &dst);
  }
  SDL_RenderSetScale(renderer_, sx, sy);
  return true;
}

bool SdlGraphics::ShadeFrame(int x0, int y0, int x1, int y1, uint32_t colour, uint8_t alpha) {
  if (!frame_ || !frame_->pixels || frame_->format->BytesPerPixel != 4 || frame_->format->Rmask != 0xff0000 ||
      frame_->format->Gmask != 0xff00 || frame_->format->Bmask != 0xff || SDL_RenderIsClipEnabled(renderer_))
    return false;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);  // in logical pixels: its place in output pixels below
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  view = {int(float(view.x) * sx), int(float(view.y) * sy), 0, 0};
  const int left = std::max(0, x0 + view.x), right = std::min(frame_->w, x1 + view.x);
  const int top = std::max(0, y0 + view.y), bottom = std::min(frame_->h, y1 + view.y);
  SDL_RenderFlush(renderer_);  // what is drawn under the shade first
  // SDL's surface-alpha blit of an opaque XRGB colour, pixel for pixel: red and blue mixed
  // in one word, green in another; an alpha of one half is an average.
  const uint32_t s = colour & 0xffffff, s1 = s & 0xff00ff, s2 = s & 0xff00;
  const uint32_t opaque = frame_->format->Amask;  // ARGB's alpha set; XRGB's fourth byte 0, as SDL writes it
  // What the covered box will be written over with is left alone (in frame pixels: the box is
  // in the viewport's).
  const PixelBox skip{covered_.x0 + view.x, covered_.y0 + view.y, covered_.x1 + view.x, covered_.y1 + view.y};
  auto mix = [&](uint32_t* row, int from, int to) {
    if (alpha == 128) {
      for (int x = from; x < to; ++x) {
        const uint32_t d = row[x];
        row[x] = ((((s & 0xfefefe) + (d & 0xfefefe)) >> 1) + (s & d & 0x010101)) | opaque;
      }
    } else {
      for (int x = from; x < to; ++x) {
        const uint32_t d = row[x], d1 = d & 0xff00ff, d2 = d & 0xff00;
        row[x] = ((d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff) | ((d2 + ((s2 - d2) * alpha >> 8)) & 0xff00) | opaque;
      }
    }
  };
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame_->pixels) + size_t(y) * size_t(frame_->pitch));
    if (skip.empty() || y < skip.y0 || y >= skip.y1) {
      mix(row, left, right);
    } else {
      mix(row, left, std::min(right, std::max(left, skip.x0)));
      mix(row, std::max(left, std::min(right, skip.x1)), right);
    }
  }
  return true;
}

void SdlGraphics::DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) {
  Triangles(vertices, texture, true);
}

void SdlGraphics::DrawTrianglesScreen(const std::vector<Vertex>& vertices, const Texture* texture) {
  Triangles(vertices, texture, false);
}

void SdlGraphics::Triangles(const std::vector<Vertex>& vertices, const Texture* texture, bool world) {
  const size_t n = vertices.size() - vertices.size() % 3;
  if (n == 0) return;
  if (!covered_.empty()) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 p = world ? view_.Apply(vertices[i].position) : vertices[i].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (Hidden({x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2})) return;
  }
  SDL_Texture* tex = texture ? textures_.Get(*texture) : nullptr;
  if (texture && !tex) return;
  if (tex) Tint(tex, Color::White());  // sprites leave their tint on the shared copy
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> out(n);
  for (size_t i = 0; i < n; ++i) {
    const Vertex& in = vertices[i];
    const Vec2 p = world ? view_.Apply(in.position) : in.position;
    out[i].position = {p.x, p.y};
    out[i].color = {Byte(in.color.r), Byte(in.color.g), Byte(in.color.b), Byte(in.color.a)};
    out[i].tex_coord = {in.uv.x, in.uv.y};
  }
  SDL_RenderGeometry(renderer_, tex, out.data(), int(n), nullptr, 0);
}

void SdlGraphics::DrawText(std::string_view text, Vec2 anchor, float sizePx, Color color, TextAlign align,
                           float outlinePx, Color outline) {
  if (text.empty() || color.a <= 0) return;
  const int outlineInt = outlinePx > 0 ? std::max(1, int(std::lround(outlinePx))) : 0;
  const FontCache::Line* line = fonts_.Get(text, int(std::lround(sizePx)), color, outlineInt, outline);
  if (!line) return;
  const float fillWidth = float(line->width - 2 * outlineInt);
  float left = anchor.x;
  if (align == TextAlign::Center) left -= fillWidth * 0.5f;
  if (align == TextAlign::Right) left -= fillWidth;
  const SDL_FRect dst{std::round(left) - float(outlineInt), std::round(anchor.y) - float(outlineInt),
                      float(line->width), float(line->height)};
  if (Hidden({dst.x - 1, dst.y - 1, dst.w + 2, dst.h + 2})) return;
  SDL_SetTextureAlphaMod(line->texture, Byte(color.a));
  SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
}

Vec2 SdlGraphics::MeasureText(std::string_view text, float sizePx) {
  // Rounds the size as DrawText does, so both ask the font cache for the same size. The outline is
  // not counted.
  return fonts_.Measure(text, int(std::lround(sizePx)));
}

}  // namespace sky
