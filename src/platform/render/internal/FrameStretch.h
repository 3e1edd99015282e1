#pragma once
// Part of the render module's inside (it names SDL types): nothing outside the module sees it.
// FrameStretch: nearest-neighbour stretches written straight into a frame's pixels, pixel for
// pixel what SDL's own stretch gives (which source column and row each pixel takes is asked
// of SDL once for each pair of sizes). Two uses, each sparing a whole frame's worth of memory:
// big opaque art (the menu's full-screen backdrop) drawn without a ready-stretched copy of it,
// and a software window's frame drawn into a corner of the window's own surface and stretched
// there, in place, to fill the letterbox, with no frame of its own beside the window's.
#include <list>
#include <vector>

#include "platform/math/Color.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace sky {

class Texture;

class FrameStretch {
 public:
  // Art drawn straight from this many pixels on (a ready-stretched copy would be 1 MB or more).
  static constexpr long kStraightFrom = 256 * 1024;

  // Draws the part `src` of `texture`, stretched to `at` (whole pixels in the renderer's
  // viewport), into `frame`, the renderer's target: the pixels an untinted opaque copy blitted
  // there gives. False, with nothing drawn, where that is not this case: art not opaque,
  // tinted, unscaled, smaller than kStraightFrom, not wholly in the viewport, a clip or scale set, or a
  // frame of another layout.
  bool DrawOpaque(SDL_Renderer* renderer, SDL_Surface* frame, const Texture& texture, const SDL_Rect& src,
                  const SDL_Rect& at, Color tint);
  // Whether a w x h frame at the top left of `box` can be stretched in place to the whole box
  // (it must grow, or keep its size, both ways).
  bool StretchesInPlace(int w, int h, const SDL_Rect& box);
  // Stretches the w x h pixels at the top left of `box` in `surface` (4 bytes a pixel) to the
  // whole box, as SDL_BlitScaled would stretch them there from a surface of their own.
  void StretchInPlace(SDL_Surface* surface, int w, int h, const SDL_Rect& box);

  // Where each of `from` pixels is first shown once stretched to `to` (the inverse of Map),
  // or -1 for one not shown.
  std::vector<int> FirstShown(int from, int to, bool down);

  // The source index SDL's nearest-neighbour stretch takes for each of `to` pixels from `from`
  // (along a row, or down a column). Stays valid through the next call.
  const std::vector<int>& Map(int from, int to, bool down);

 private:
  struct Entry {
    int from, to;
    bool down;
    std::vector<int> map;
  };
  std::list<Entry> maps_;  // the one used last at the back
};

}  // namespace sky
