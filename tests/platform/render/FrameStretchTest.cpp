// Stretches written straight into a frame give SDL's own pixels: big opaque art the same as
// its ready-scaled copy, a window's frame stretched in place the same as SDL_BlitScaled.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/internal/FrameStretch.h"
#include "platform/render/internal/ScaledCopies.h"
#include "platform/render/Texture.h"

using namespace sky;

namespace {

// Repeatable noise: the arithmetic wraps at 32 bits and neighbouring pixels differ, so sampling
// one column or row too far shows up in a comparison.
uint32_t Noise(uint32_t i) { return i * 2654435761u ^ (i >> 7) * 40503u; }

// A software renderer drawing into a surface of its own, cleared to one opaque colour so that two
// canvases start out equal. The surface is declared before the renderer because members are
// initialised in that order and the renderer is made from it; the destructor releases them the
// other way round.
struct Canvas {
  Canvas(int w, int h, uint32_t format)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)), renderer(SDL_CreateSoftwareRenderer(surface)) {
    SDL_SetRenderDrawColor(renderer, 20, 90, 160, 255);
    SDL_RenderClear(renderer);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<uint32_t> Pixels() {
    // SDL may hold draw calls back in a batch, so they are flushed before the surface is read.
    // Rows are read as w pixels without padding, which holds for 32-bit formats.
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const uint32_t*>(surface->pixels);
    return {p, p + size_t(surface->w) * size_t(surface->h)};
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

std::shared_ptr<Texture> OpaqueArt(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  // The low byte is alpha, so filling it makes each pixel opaque.
  for (size_t i = 0; i < px.size(); ++i) px[i] = Noise(uint32_t(i)) | 0xff;
  return Texture::FromPixels(w, h, std::move(px));
}

}  // namespace

TEST(FrameStretchTest, BigOpaqueArtDrawsWhatItsCopyDraws) {
  struct Case {
    const char* name;
    uint32_t format;
    SDL_Rect viewport;  // {0, 0, 0, 0}: the whole canvas
  };
  const Case cases[] = {{"ARGB frame", SDL_PIXELFORMAT_ARGB8888, {}},
                        {"XRGB frame (a window's)", SDL_PIXELFORMAT_RGB888, {}},
                        {"ARGB frame, a viewport", SDL_PIXELFORMAT_ARGB8888, {9, 5, 712, 396}}};
  auto art = OpaqueArt(37, 23);
  // The source lies inside the 37 x 23 art. 700 / 31 is about 22.6, so its columns cannot all come
  // out equally wide, while 380 / 19 is exactly 20 rows.
  const SDL_Rect src{2, 1, 31, 19};
  const SDL_Rect at{5, 7, 700, 380};  // 7 columns and 20 rows from each of the art's, unevenly
  ASSERT_GE(long(at.w) * at.h, FrameStretch::kStraightFrom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas copied(730, 410, c.format), straight(730, 410, c.format);
    // With a viewport the target is relative to it and lands at (14, 12). It still fits: 5 + 700
    // is within 712 and 7 + 380 within 396.
    for (Canvas* canvas : {&copied, &straight})
      if (c.viewport.w > 0) SDL_RenderSetViewport(canvas->renderer, &c.viewport);

    ScaledCopies copies(copied.renderer);
    // The result of this first request is ignored; a copy is demanded only from the second one,
    // after EndFrame.
    copies.Get(art, src, at.w, at.h);
    copies.EndFrame();
    const ScaledCopies::Stretched copy = copies.Get(art, src, at.w, at.h);
    ASSERT_TRUE(copy);
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);  // opaque and untinted, as the game draws it
    copies.Draw(copy, at);

    FrameStretch stretch;
    ASSERT_TRUE(stretch.DrawOpaque(straight.renderer, straight.surface, *art, src, at, Color::White()));
    EXPECT_EQ(straight.Pixels(), copied.Pixels());
  }
}

TEST(FrameStretchTest, ArtItCannotDrawExactlyIsLeftToTheRenderer) {
  auto art = OpaqueArt(37, 23);
  std::vector<uint32_t> clear(size_t(37) * 23, 0x80808080);
  auto seeThrough = Texture::FromPixels(37, 23, std::move(clear));
  const SDL_Rect src{0, 0, 37, 23}, at{5, 7, 700, 380};
  Canvas canvas(730, 410, SDL_PIXELFORMAT_ARGB8888);
  const std::vector<uint32_t> before = canvas.Pixels();
  FrameStretch stretch;
  // One thing at a time is made unfit: art with alpha 0x80, a tint, a fade, a smaller target
  // (60,000 pixels against 266,000), then one that ends at x = 740 on a canvas 730 wide.
  EXPECT_FALSE(stretch.DrawOpaque(canvas.renderer, canvas.surface, *seeThrough, src, at, Color::White()));
  EXPECT_FALSE(stretch.DrawOpaque(canvas.renderer, canvas.surface, *art, src, at, Color(1, 0.5f, 1, 1)));
  EXPECT_FALSE(stretch.DrawOpaque(canvas.renderer, canvas.surface, *art, src, at, Color::White().WithAlpha(0.9f)));
  EXPECT_FALSE(stretch.DrawOpaque(canvas.renderer, canvas.surface, *art, src, {5, 7, 300, 200}, Color::White()));
  EXPECT_FALSE(stretch.DrawOpaque(canvas.renderer, canvas.surface, *art, src, {40, 7, 700, 380}, Color::White()));
  const SDL_Rect clip{0, 0, 100, 100};
  SDL_RenderSetClipRect(canvas.renderer, &clip);
  EXPECT_FALSE(stretch.DrawOpaque(canvas.renderer, canvas.surface, *art, src, at, Color::White()));
  // Lifted again so that the next refusal is due to the scale alone.
  SDL_RenderSetClipRect(canvas.renderer, nullptr);
  SDL_RenderSetScale(canvas.renderer, 0.5f, 0.5f);
  EXPECT_FALSE(stretch.DrawOpaque(canvas.renderer, canvas.surface, *art, src, at, Color::White()));
  EXPECT_EQ(canvas.Pixels(), before);
}

TEST(FrameStretchTest, AFrameStretchedInPlaceIsWhatBlitScaledGives) {
  struct Case {
    int frameW, frameH;
    int surfaceW, surfaceH;
    SDL_Rect box;
  };
  const Case cases[] = {
      {720, 1280, 1440, 2560, {0, 0, 1440, 2560}},  // twice the size both ways
      {72, 128, 150, 300, {0, 18, 150, 266}},       // bars top and bottom, uneven
      {72, 128, 300, 240, {82, 0, 135, 240}},       // bars left and right, uneven
      {72, 128, 72, 160, {0, 16, 72, 128}},         // the frame's own size, between bars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box.w) + "x" + std::to_string(c.box.h));
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, c.frameW, c.frameH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* blitted = SDL_CreateRGBSurfaceWithFormat(0, c.surfaceW, c.surfaceH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* inPlace = SDL_CreateRGBSurfaceWithFormat(0, c.surfaceW, c.surfaceH, 32, SDL_PIXELFORMAT_RGB888);
    auto* px = static_cast<uint32_t*>(frame->pixels);
    // The top byte is unused in this format, yet memcmp compares it below, so the noise is kept
    // out of it.
    for (int i = 0; i < c.frameW * c.frameH; ++i) px[i] = Noise(uint32_t(i)) & 0xffffff;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    // A copy, because SDL_BlitScaled writes the clipped rectangle back through the pointer.
    SDL_Rect box = c.box;
    SDL_BlitScaled(frame, nullptr, blitted, &box);
    // The frame as a window's software renderer draws it: at the box's top left.
    for (int y = 0; y < c.frameH; ++y)
      std::memcpy(static_cast<uint8_t*>(inPlace->pixels) + size_t(c.box.y + y) * size_t(inPlace->pitch) + size_t(c.box.x) * 4,
                  px + size_t(y) * size_t(c.frameW), size_t(c.frameW) * 4);
    FrameStretch stretch;
    ASSERT_TRUE(stretch.StretchesInPlace(c.frameW, c.frameH, c.box));
    // Source and target share memory: the frame lies in the box's top left corner and is
    // overwritten as it grows, so its pixels must be read before they are lost. Comparing the
    // whole surfaces also shows that the bars were left alone.
    stretch.StretchInPlace(inPlace, c.frameW, c.frameH, c.box);
    const size_t bytes = size_t(inPlace->pitch) * size_t(c.surfaceH);
    EXPECT_EQ(std::memcmp(inPlace->pixels, blitted->pixels, bytes), 0);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(blitted);
    SDL_FreeSurface(inPlace);
  }
  FrameStretch stretch;
  EXPECT_FALSE(stretch.StretchesInPlace(720, 1280, {0, 0, 506, 900}));  // smaller: a frame of its own
  // Wider than the frame, but 1000 rows against 1280: shrinking on one axis is enough for a
  // refusal.
  EXPECT_FALSE(stretch.StretchesInPlace(720, 1280, {0, 0, 1440, 1000}));
}
