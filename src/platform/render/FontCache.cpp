/*
 * Draws lines of text into textures and keeps them, so a line shown again costs a look-up instead
 * of a new rendering. Get finds a line by a key made of its text and look, or renders it with a
 * font from a small set of open sizes. Lines and fonts are both ordered by last use, and the
 * oldest go when there are too many. Measure keeps its own table of sizes and creates no textures.
 * EndFrame advances the frame number by which stale looks of a text are recognised.
 */
#include "platform/render/internal/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace sky {
namespace {
constexpr int kMinSize = 4;
constexpr int kMaxSize = 400;
constexpr size_t kOpenFonts = 8;        // the menu draws seven sizes a frame
constexpr size_t kMeasuredLines = 512;

// Out-of-range components are clamped first, so 1.5 gives 255 and 0.5 gives 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
// The colour's own alpha is dropped here and left out of the key in Get, so fills that differ only
// in alpha share one texture.
SDL_Color Opaque(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), 255}; }
}  // namespace

struct FontCache::Impl {
  struct Entry {
    // A copy of the key in index, so that an entry dropped from the list can also be removed
    // there.
    std::string key;
    std::string text;
    Line line;
    long lastUsed = 0;
  };
  struct OpenFont {
    int size;
    TTF_Font* font;
  };
  SDL_Renderer* renderer = nullptr;
  size_t capacity = 0;
  bool ttfReady = false;
  std::string fontPath;
  // Each size open costs the font's tables and glyphs again (about 0.2 MB), and a panel
  // growing in asks for a new size every few frames: only the sizes used last stay open.
  std::vector<OpenFont> open;  // most recently used first, at most kOpenFonts
  std::set<int> failed;        // sizes that would not open (reported once)
  std::list<Entry> lines;      // most recently used first
  // List iterators stay valid when entries are moved or others are erased, which is what lets this
  // map hold them.
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  // Lines are measured every frame they are laid out; the sizes found, by text and size.
  std::unordered_map<std::string, Vec2> measured;
  long frame = 0;

  // The returned font stays owned by this set, and a later call for another size may close it.
  TTF_Font* Font(int size) {
    if (!ttfReady || fontPath.empty()) return nullptr;
    size = std::clamp(size, kMinSize, kMaxSize);
    for (size_t i = 0; i < open.size(); ++i)
      if (open[i].size == size) {
        // Moves the font found to the front and shifts those before it back by one: A, B, C with C
        // asked for becomes C, A, B.
        std::rotate(open.begin(), open.begin() + std::ptrdiff_t(i), open.begin() + std::ptrdiff_t(i) + 1);
        return open.front().font;
      }
    if (failed.count(size)) return nullptr;
    TTF_Font* f = TTF_OpenFont(fontPath.c_str(), size);
    if (!f) {
      Log::Warn("could not open the font " + fontPath + " (" + TTF_GetError() + ")");
      failed.insert(size);
      return nullptr;
    }
    // Room is made before the insert, so the set never exceeds kOpenFonts; the font closed is the
    // one unused longest.
    if (open.size() >= kOpenFonts) {
      TTF_CloseFont(open.back().font);
      open.pop_back();
    }
    open.insert(open.begin(), {size, f});
    return f;
  }

  // A line of the same text in another size or colour, drawn neither this frame nor the last
  // (a fade, a panel growing in), goes when the new one is made.
  void DropOtherLooks(const std::string& text) {
    for (auto it = lines.begin(); it != lines.end();) {
      // In frame 10 a line last used in frame 8 goes, while one used in frame 9 stays, since it
      // may still be drawn in this frame.
      if (it->text == text && it->lastUsed < frame - 1) {
        if (it->line.texture) SDL_DestroyTexture(it->line.texture);
        // The index entry goes first, because erasing the list entry destroys the key it is found
        // by.
        index.erase(it->key);
        it = lines.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The caller owns the surface returned. An outline is a second, fatter rendering of the text
  // with the fill laid on top.
  SDL_Surface* Render(TTF_Font* font, const std::string& text, Color color, int outlinePx, Color outline) {
    SDL_Surface* fill = TTF_RenderUTF8_Blended(font, text.c_str(), Opaque(color));
    if (!fill || outlinePx <= 0) return fill;
    TTF_SetFontOutline(font, outlinePx);
    SDL_Color oc = Opaque(outline);
    oc.a = Byte(outline.a);
    SDL_Surface* ring = TTF_RenderUTF8_Blended(font, text.c_str(), oc);
    // The font is shared by every line of this size, so a leftover outline would fatten later
    // fills and measurements.
    TTF_SetFontOutline(font, 0);
    // Without the ring the text still appears, only unoutlined.
    if (!ring) return fill;
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    // The ring reaches outlinePx beyond the glyphs on each side, so the fill is shifted by that
    // much to sit in its middle.
    SDL_Rect at{outlinePx, outlinePx, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, ring, &at);
    SDL_FreeSurface(fill);
    return ring;
  }

  void Evict() {
    while (lines.size() > capacity) {
      if (lines.back().line.texture) SDL_DestroyTexture(lines.back().line.texture);
      index.erase(lines.back().key);
      lines.pop_back();
    }
  }
};

FontCache::FontCache(SDL_Renderer* renderer, size_t capacity) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  // At least one line must fit: with 0, Evict would remove the line Get has just added and is
  // about to return.
  impl_->capacity = std::max<size_t>(capacity, 1);
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady) {
    Log::Warn(std::string("text cannot be drawn: the font library did not start (") + TTF_GetError() + ")");
    return;
  }
  impl_->fontPath = FindFontFile();
  if (impl_->fontPath.empty())
    Log::Warn("text cannot be drawn: DejaVuSans-Bold.ttf was not found (install fonts-dejavu-core)");
}

FontCache::~FontCache() {
  // Textures belong to the renderer, so this cache has to be destroyed before it.
  for (auto& e : impl_->lines)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  // Fonts must be closed while the font library is still running, hence before TTF_Quit.
  for (const Impl::OpenFont& f : impl_->open) TTF_CloseFont(f.font);
  if (impl_->ttfReady) TTF_Quit();
}

bool FontCache::available() const { return impl_->ttfReady && !impl_->fontPath.empty(); }

std::string FontCache::FindFontFile() {
  static const char* const kPlaces[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
      "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
  };
  // With an error code, a place that cannot be examined counts as not found instead of throwing.
  std::error_code ec;
  for (const char* p : kPlaces)
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

// The cache owns the line returned; the pointer holds only until that entry is evicted or dropped,
// so callers should ask again each frame. Empty text, a missing font and a failed rendering give
// nullptr.
const FontCache::Line* FontCache::Get(std::string_view text, int sizePx, Color color, int outlinePx, Color outline) {
  if (text.empty() || !available()) return nullptr;
  outlinePx = std::max(outlinePx, 0);
  SDL_Color fc = Opaque(color), oc = Opaque(outline);
  std::string key(text);
  // The separator keeps the text apart from the numbers, so a text ending in digits cannot run
  // into the size.
  key += '\x1f';
  // The clamped size is used, so sizes 2 and 4 share one entry.
  key += std::to_string(std::clamp(sizePx, kMinSize, kMaxSize)) + ',' + std::to_string(fc.r) + ',' +
         std::to_string(fc.g) + ',' + std::to_string(fc.b);
  // Without an outline its colour changes nothing, so it stays out of the key and does not split
  // the cache.
  if (outlinePx > 0)
    key += ',' + std::to_string(outlinePx) + ',' + std::to_string(oc.r) + ',' + std::to_string(oc.g) + ',' +
           std::to_string(oc.b) + ',' + std::to_string(Byte(outline.a));

  auto found = impl_->index.find(key);
  if (found != impl_->index.end()) {
    // Splicing relinks the entry at the front without copying it, so the iterator in index still
    // points to it.
    impl_->lines.splice(impl_->lines.begin(), impl_->lines, found->second);
    found->second->lastUsed = impl_->frame;
    return found->second->line.texture ? &found->second->line : nullptr;
  }

  TTF_Font* font = impl_->Font(sizePx);
  if (!font) return nullptr;
  Line line;
  std::string str(text);
  impl_->DropOtherLooks(str);
  if (SDL_Surface* surface = impl_->Render(font, str, color, outlinePx, outline)) {
    line.texture = SDL_CreateTextureFromSurface(impl_->renderer, surface);
    line.width = surface->w;
    line.height = surface->h;
    SDL_FreeSurface(surface);
    if (line.texture) {
      // Text may be smooth when the window scales the screen.
      SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // A line that failed stays cached as empty, so it is reported once, not every frame.
  if (!line.texture) Log::Warn("could not draw the text \"" + str + "\" (" + SDL_GetError() + ")");
  impl_->lines.push_front({std::move(key), std::move(str), line, impl_->frame});
  // key was moved into the entry above, so it is read back from there.
  impl_->index[impl_->lines.front().key] = impl_->lines.begin();
  impl_->Evict();
  return line.texture ? &impl_->lines.front().line : nullptr;
}

Vec2 FontCache::Measure(std::string_view text, int sizePx) {
  std::string key(text);
  key += '\x1f';
  key += std::to_string(std::clamp(sizePx, kMinSize, kMaxSize));
  if (auto found = impl_->measured.find(key); found != impl_->measured.end()) return found->second;
  TTF_Font* font = impl_->Font(sizePx);
  if (!font) {
    // No font: a rough guess keeps layouts sane.
    float s = float(std::clamp(sizePx, kMinSize, kMaxSize));
    // Size 20 and five bytes of text give 60 by 23.4. Bytes are counted, not characters, and the
    // guess is not stored.
    return {0.6f * s * float(text.size()), 1.17f * s};
  }
  if (text.empty()) return {0, float(TTF_FontHeight(font))};
  int w = 0, h = 0;
  TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
  // The whole table is emptied when full; lines still in use are measured again at their next
  // layout.
  if (impl_->measured.size() >= kMeasuredLines) impl_->measured.clear();
  impl_->measured.emplace(std::move(key), Vec2{float(w), float(h)});
  return {float(w), float(h)};
}

// To be called once per frame: if the number stood still, DropOtherLooks would never find a line
// old enough to drop.
void FontCache::EndFrame() { ++impl_->frame; }

size_t FontCache::openFonts() const { return impl_->open.size(); }
size_t FontCache::cachedLines() const { return impl_->lines.size(); }
size_t FontCache::capacity() const { return impl_->capacity; }

}  // namespace sky
