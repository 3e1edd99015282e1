#include "platform/render/internal/FrameStretch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Texture.h"

namespace sky {
namespace {
constexpr size_t kKeptMaps = 8;

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

// Each stretched pixel's source index, as SDL's stretch picks it: a line of `from` pixels
// numbered 0, 1, ... stretched to `to` by SDL itself.
std::vector<int> AskSdl(int from, int to, bool down) {
  std::vector<int> map;
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, down ? 1 : from, down ? from : 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, down ? 1 : to, down ? to : 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (line && out) {
    for (int i = 0; i < from; ++i) (down ? *Row(line, i) : Row(line, 0)[i]) = uint32_t(i);
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(line, nullptr, out, nullptr) == 0) {
      map.resize(size_t(to));
      for (int i = 0; i < to; ++i) map[size_t(i)] = int(down ? *Row(out, i) : Row(out, 0)[i]);
    }
  }
  if (line) SDL_FreeSurface(line);
  if (out) SDL_FreeSurface(out);
  return map;
}

// A map every pixel of which takes a source at or before itself: stretching with it from the
// end backwards never overwrites a source pixel still to be read.
bool Growing(const std::vector<int>& map, int from) {
  for (size_t i = 0; i < map.size(); ++i)
    if (map[i] < 0 || map[i] >= from || map[i] > int(i) || (i > 0 && map[i] < map[i - 1])) return false;
  return !map.empty();
}
}  // namespace

const std::vector<int>& FrameStretch::Map(int from, int to, bool down) {
  // The one used last at the back; the map given out before this one stays where it is.
  for (auto it = maps_.begin(); it != maps_.end(); ++it)
    if (it->from == from && it->to == to && it->down == down) {
      maps_.splice(maps_.end(), maps_, it);
      return maps_.back().map;
    }
  if (maps_.size() >= kKeptMaps) maps_.pop_front();
  maps_.push_back({from, to, down, AskSdl(from, to, down)});
  return maps_.back().map;
}

std::vector<int> FrameStretch::FirstShown(int from, int to, bool down) {
  std::vector<int> first(size_t(std::max(from, 0)), -1);
  const std::vector<int>& map = Map(from, to, down);
  for (size_t i = map.size(); i-- > 0;)
    if (map[i] >= 0 && map[i] < from) first[size_t(map[i])] = int(i);
  return first;
}

bool FrameStretch::DrawOpaque(SDL_Renderer* renderer, SDL_Surface* frame, const Texture& texture, const SDL_Rect& src,
                              const SDL_Rect& at, Color tint) {
  if (!texture.opaque() || long(at.w) * long(at.h) < kStraightFrom || src.w <= 0 || src.h <= 0) return false;
  if (at.w == src.w && at.h == src.h) return false;  // unscaled: SDL copies its rows
  if (Byte(tint.r) != 255 || Byte(tint.g) != 255 || Byte(tint.b) != 255 || Byte(tint.a) != 255) return false;
  if (src.x < 0 || src.y < 0 || src.x + src.w > texture.width() || src.y + src.h > texture.height()) return false;
  if (!frame || !frame->pixels || frame->format->BytesPerPixel != 4 || frame->format->Rmask != 0xff0000 ||
      frame->format->Gmask != 0xff00 || frame->format->Bmask != 0xff || SDL_RenderIsClipEnabled(renderer))
    return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  SDL_Rect view;
  SDL_RenderGetViewport(renderer, &view);
  if (sx != 1 || sy != 1 || at.x < 0 || at.y < 0 || at.x + at.w > view.w || at.y + at.h > view.h ||
      view.x < 0 || view.y < 0 || view.x + view.w > frame->w || view.y + view.h > frame->h)
    return false;
  const std::vector<int>& cols = Map(src.w, at.w, false);
  const std::vector<int>& rows = Map(src.h, at.h, true);
  if (int(cols.size()) != at.w || int(rows.size()) != at.h) return false;
  SDL_RenderFlush(renderer);  // what is drawn under it first
  // The art's RGBA as the frame holds it: ARGB with its alpha, XRGB with that byte 0 (what an
  // opaque copy blitted into either leaves).
  const uint32_t alpha = frame->format->Amask;
  const uint32_t* art = texture.pixels().data();
  const size_t artWidth = size_t(texture.width());
  for (int y = 0; y < at.h; ++y) {
    uint32_t* out = Row(frame, view.y + at.y + y) + view.x + at.x;
    if (y > 0 && rows[size_t(y)] == rows[size_t(y) - 1]) {
      std::memcpy(out, Row(frame, view.y + at.y + y - 1) + view.x + at.x, size_t(at.w) * 4);
      continue;
    }
    const uint32_t* in = art + size_t(src.y + rows[size_t(y)]) * artWidth + size_t(src.x);
    for (int x = 0; x < at.w; ++x) out[x] = in[cols[size_t(x)]] >> 8 | alpha;
  }
  return true;
}

bool FrameStretch::StretchesInPlace(int w, int h, const SDL_Rect& box) {
  if (w <= 0 || h <= 0 || box.w < w || box.h < h) return false;
  return Growing(Map(w, box.w, false), w) && Growing(Map(h, box.h, true), h);
}

void FrameStretch::StretchInPlace(SDL_Surface* surface, int w, int h, const SDL_Rect& box) {
  if (box.w == w && box.h == h) return;
  if (!StretchesInPlace(w, h, box) || surface->format->BytesPerPixel != 4) return;
  const std::vector<int>& cols = Map(w, box.w, false);
  const std::vector<int>& rows = Map(h, box.h, true);
  // From the last row and column back: every pixel's source is at or before it, so a source
  // is read before anything is written over it.
  for (int y = box.h - 1; y >= 0; --y) {
    uint32_t* out = Row(surface, box.y + y) + box.x;
    if (y + 1 < box.h && rows[size_t(y)] == rows[size_t(y) + 1]) {
      std::memcpy(out, Row(surface, box.y + y + 1) + box.x, size_t(box.w) * 4);
      continue;
    }
    const uint32_t* in = Row(surface, box.y + rows[size_t(y)]) + box.x;
    for (int x = box.w - 1; x >= 0; --x) out[x] = in[cols[size_t(x)]];
  }
}

}  // namespace sky
