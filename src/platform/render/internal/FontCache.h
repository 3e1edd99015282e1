#pragma once
// Part of the render module's inside (it names SDL types): nothing outside the module sees it.
// FontCache: the interface font (DejaVu Sans Bold from the system's fonts) and the lines of
// text drawn with it. A rendered line is kept by (text, size, colour, outline) in a bounded
// least-recently-used cache, so a score that changes every frame does not pile up
// textures. Alpha is not part of the key: fades reuse the same line. A new size or colour of
// a text (a panel growing in, a colour fade) lets that text's older lines go once no frame
// draws them; only the few sizes used last keep their font open, and measured lines are
// remembered, so a frame of cached text opens no font.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sky {

class FontCache {
 public:
  // One rendered line: its texture and size in pixels, outline included.
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  explicit FontCache(SDL_Renderer* renderer, size_t capacity = 128);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font file was found and opened (else text is measured roughly and not drawn).
  bool available() const;
  // The rendered line for this text at `sizePx` (the font's pixel size), opaque colours
  // (their alpha is ignored), with an outline of `outlinePx`; nullptr for empty text or when
  // there is no font. Valid until the next call.
  const Line* Get(std::string_view text, int sizePx, Color color, int outlinePx, Color outline);
  // Width and height in pixels of `text` at `sizePx`, without outline.
  Vec2 Measure(std::string_view text, int sizePx);

  // Call once a frame (the lines drawn this frame and the last are the ones in use).
  void EndFrame();

  size_t cachedLines() const;
  size_t openFonts() const;
  size_t capacity() const;

  // The first interface font found in the usual system places; "" when none is.
  static std::string FindFontFile();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
