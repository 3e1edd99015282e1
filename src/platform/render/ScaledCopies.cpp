#include "platform/render/internal/ScaledCopies.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/Texture.h"

namespace sky {

ScaledCopies::~ScaledCopies() {
  for (Copy& c : copies_) SDL_DestroyTexture(c.sdl);
}

ScaledCopies::Stretched ScaledCopies::Get(const std::shared_ptr<Texture>& texture, const SDL_Rect& src, int w,
                                          int h) {
  if (!texture || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return {};
  if (w == src.w && h == src.h) return {};  // unscaled already
  if (long(w) * long(h) > kMaxPixels / 2) return {};
  for (Copy& c : copies_)
    if (c.key == texture.get() && c.w == w && c.h == h && c.srcX == src.x && c.srcY == src.y && c.srcW == src.w &&
        c.srcH == src.h && c.source.lock() == texture) {
      c.lastUsed = frame_;
      return {c.sdl, c.rows, c.opaque};
    }
  const Wish wish{texture.get(), src.x, src.y, src.w, src.h, w, h};
  if (std::find(askedLastFrame_.begin(), askedLastFrame_.end(), wish) == askedLastFrame_.end()) {
    if (askedThisFrame_.size() < 256 &&
        std::find(askedThisFrame_.begin(), askedThisFrame_.end(), wish) == askedThisFrame_.end())
      askedThisFrame_.push_back(wish);
    return {};
  }
  if (src.x < 0 || src.y < 0 || src.x + src.w > texture->width() || src.y + src.h > texture->height()) return {};
  const int rows = h > kStripRows && RowsAlike(*texture, src) ? kStripRows : h;
  const long area = long(w) * long(rows);
  // Art whose size animates slowly (a panel growing in, each size held for a few frames) would
  // leave a copy at every size it passes: a copy of the same art at another size, drawn
  // neither this frame nor the last, goes now rather than after kKeepFrames.
  for (size_t i = copies_.size(); i-- > 0;) {
    const Copy& c = copies_[i];
    if (c.key == texture.get() && c.srcX == src.x && c.srcY == src.y && c.srcW == src.w && c.srcH == src.h &&
        c.lastUsed < frame_ - 1)
      Drop(i);
  }
  // Make room: the longest unused first.
  while (!copies_.empty() && pixels_ + area > kMaxPixels) {
    size_t oldest = 0;
    for (size_t i = 1; i < copies_.size(); ++i)
      if (copies_[i].lastUsed < copies_[oldest].lastUsed) oldest = i;
    if (copies_[oldest].lastUsed == frame_) return {};  // all in use this frame: draw directly
    Drop(oldest);
  }
  // A strip is the top of the whole stretch: the rows of alike art stretch to alike rows.
  SDL_Texture* sdl = Make(*texture, src, w, rows);
  if (!sdl) return {};
  const bool opaque = texture->opaque() || PartOpaque(*texture, src);
  copies_.push_back({texture, texture.get(), src.x, src.y, src.w, src.h, w, h, rows, opaque, sdl, frame_});
  pixels_ += area;
  return {sdl, rows, opaque};
}

void ScaledCopies::Draw(const Stretched& copy, const SDL_Rect& at) const {
  if (!copy || copy.rows <= 0) return;
  for (int y = 0; y < at.h; y += copy.rows) {
    const int rows = std::min(copy.rows, at.h - y);
    const SDL_Rect from{0, 0, at.w, rows}, to{at.x, at.y + y, at.w, rows};
    SDL_RenderCopy(renderer_, copy.texture, &from, &to);
  }
}

bool ScaledCopies::RowsAlike(const Texture& texture, const SDL_Rect& src) {
  const uint32_t* first = texture.pixels().data() + size_t(src.y) * size_t(texture.width()) + size_t(src.x);
  for (int y = 1; y < src.h; ++y)
    if (!std::equal(first, first + src.w, first + size_t(y) * size_t(texture.width()))) return false;
  return true;
}

bool ScaledCopies::PartOpaque(const Texture& texture, const SDL_Rect& src) {
  // RGBA: alpha in the low byte.
  for (int y = 0; y < src.h; ++y) {
    const uint32_t* row = texture.pixels().data() + size_t(src.y + y) * size_t(texture.width()) + size_t(src.x);
    if (!std::all_of(row, row + src.w, [](uint32_t p) { return (p & 0xff) == 0xff; })) return false;
  }
  return true;
}

SDL_Texture* ScaledCopies::Make(const Texture& texture, const SDL_Rect& src, int w, int h) {
  auto* first = const_cast<uint32_t*>(texture.pixels().data() + size_t(src.y) * size_t(texture.width()) + size_t(src.x));
  SDL_Surface* art =
      SDL_CreateRGBSurfaceWithFormatFrom(first, src.w, src.h, 32, texture.width() * 4, SDL_PIXELFORMAT_RGBA8888);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Stretched the way the renderer would stretch it directly, so the copy has the same
  // pixels: opaque art (drawn without blending) by SDL's plain stretch between two surfaces
  // of one format, blended art by the blitter's scaling path.
  SDL_Surface* argb = art && texture.opaque() ? SDL_ConvertSurfaceFormat(art, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_Surface* from = argb ? argb : art;
  SDL_Texture* sdl = nullptr;
  if (from && scaled) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);  // a copy of the pixels, alpha and all
    if (SDL_BlitScaled(from, nullptr, scaled, nullptr) == 0) sdl = SDL_CreateTextureFromSurface(renderer_, scaled);
  }
  if (argb) SDL_FreeSurface(argb);
  if (art) SDL_FreeSurface(art);
  if (scaled) SDL_FreeSurface(scaled);
  if (sdl) {
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  }
  return sdl;
}

void ScaledCopies::EndFrame() {
  ++frame_;
  askedLastFrame_.swap(askedThisFrame_);
  askedThisFrame_.clear();
  // Walks backwards, so an erase shifts only entries that were already checked.
  for (size_t i = copies_.size(); i-- > 0;)
    if (frame_ - copies_[i].lastUsed > kKeepFrames || copies_[i].source.expired()) Drop(i);
}

void ScaledCopies::Drop(size_t index) {
  SDL_DestroyTexture(copies_[index].sdl);
  pixels_ -= long(copies_[index].w) * long(copies_[index].rows);
  copies_.erase(copies_.begin() + std::ptrdiff_t(index));
}

}  // namespace sky
