// SdlGraphics's kept pixels: a box of the frame read out as drawn so far and written back into
// a later frame. Only where the frame is a surface of 32-bit pixels drawn at
// its own size (no scale, no viewport offset, no clip), so that a logical pixel is a pixel of
// the surface.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/internal/SdlGraphics.h"

namespace sky {
namespace {
SDL_Rect SourcePixels(const Sprite& sprite, Rect source) {
  // As DrawSpriteScreen cuts the part out of the texture.
  const Rect& rc = sprite.rect;
  return {int(std::lround(rc.x + source.x * rc.w)), int(std::lround(rc.y + source.y * rc.h)),
          int(std::lround(source.w * rc.w)), int(std::lround(source.h * rc.h))};
}
bool Overlapping(const PixelBox& a, const PixelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
}  // namespace

bool SdlGraphics::KeepsPixels() const {
  if (!copies_ || !frame_ || !frame_->pixels || frame_->format->BytesPerPixel != 4) return false;
  if (SDL_RenderIsClipEnabled(renderer_)) return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  return sx == 1 && sy == 1 && view.x == 0 && view.y == 0 && view.w == frame_->w && view.h == frame_->h;
}

bool SdlGraphics::PaintsOpaque(const Sprite& sprite, Color tint, Rect source) const {
  if (!sprite || tint.a < 1) return false;
  const Texture& tex = *sprite.texture;
  const SDL_Rect src = SourcePixels(sprite, source);
  if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > tex.width() || src.y + src.h > tex.height())
    return false;
  if (tex.opaque()) return true;
  const std::vector<uint32_t>& pixels = tex.pixels();
  for (int y = src.y; y < src.y + src.h; ++y)
    for (int x = src.x; x < src.x + src.w; ++x)
      if ((pixels[size_t(y) * size_t(tex.width()) + size_t(x)] & 0xff) != 0xff) return false;
  return true;
}

// Kept as runs of like pixels, row by row (a run is its length, then its pixel): panel art is
// flat, so a panel's box takes a fraction of its raw size, and writing a run back is a fill.
bool SdlGraphics::KeepPixels(const PixelBox& box, std::vector<uint32_t>& out) {
  out.clear();
  if (box.empty() || !KeepsPixels() || box.x0 < 0 || box.y0 < 0 || box.x1 > frame_->w || box.y1 > frame_->h)
    return false;
  // Under a box another panel covers, this frame left pixels undrawn: nothing to keep.
  if (!covered_.empty() && Overlapping(covered_, box)) return false;
  SDL_RenderFlush(renderer_);  // what is queued is drawn first
  const auto* pixels = static_cast<const uint8_t*>(frame_->pixels);
  for (int y = box.y0; y < box.y1; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + size_t(y) * size_t(frame_->pitch));
    for (int x = box.x0; x < box.x1;) {
      const uint32_t p = row[x];
      int end = x + 1;
      while (end < box.x1 && row[end] == p) ++end;
      out.push_back(uint32_t(end - x));
      out.push_back(p);
      x = end;
    }
  }
  out.shrink_to_fit();
  return true;
}

bool SdlGraphics::PutPixels(const PixelBox& box, const std::vector<uint32_t>& kept) {
  if (!covered_.empty() && !(covered_ == box)) {
    // A panel over this one covers its box: its own pixels will go over these.
    if (box.x0 >= covered_.x0 && box.y0 >= covered_.y0 && box.x1 <= covered_.x1 && box.y1 <= covered_.y1) return true;
  } else {
    covered_ = {};
  }
  if (box.empty() || !KeepsPixels() || box.x0 < 0 || box.y0 < 0 || box.x1 > frame_->w || box.y1 > frame_->h)
    return false;
  SDL_RenderFlush(renderer_);  // what lies under them is drawn first, what comes after goes over them
  auto* pixels = static_cast<uint8_t*>(frame_->pixels);
  size_t i = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(frame_->pitch));
    for (int x = box.x0; x < box.x1;) {
      if (i + 1 >= kept.size()) return false;
      const int n = int(std::min<uint32_t>(kept[i], uint32_t(box.x1 - x)));
      std::fill_n(row + x, n, kept[i + 1]);
      x += n;
      i += 2;
    }
  }
  return true;
}

void SdlGraphics::DrawAround(const ScaledCopies::Stretched& scaled, const SDL_Rect& at) {
  const PixelBox& c = covered_;
  const int x0 = at.x, y0 = at.y, x1 = at.x + at.w, y1 = at.y + at.h;
  if (x1 <= c.x0 || x0 >= c.x1 || y1 <= c.y0 || y0 >= c.y1) {
    copies_->Draw(scaled, at);
    return;
  }
  const int midTop = std::max(y0, c.y0), midBottom = std::min(y1, c.y1);
  const SDL_Rect bands[4] = {{x0, y0, at.w, c.y0 - y0},
                             {x0, c.y1, at.w, y1 - c.y1},
                             {x0, midTop, c.x0 - x0, midBottom - midTop},
                             {c.x1, midTop, x1 - c.x1, midBottom - midTop}};
  for (const SDL_Rect& band : bands) {
    if (band.w <= 0 || band.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &band);
    copies_->Draw(scaled, at);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace sky
