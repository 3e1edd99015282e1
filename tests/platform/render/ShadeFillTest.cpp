// A large translucent fill on the software renderer (a panel's dim, a fade) is drawn as strips
// of a texture: it must cover exactly the rectangle, every pixel mixed once, as SDL's own
// blended fill would (within a step of a channel), at the screen's scale and at a window's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/render/internal/FontCache.h"
#include "platform/render/internal/SdlGraphics.h"
#include "platform/render/internal/TextureUploader.h"

using namespace sky;

namespace {

constexpr int kW = 400, kH = 700;

struct Canvas {
  explicit Canvas(uint32_t format = SDL_PIXELFORMAT_RGB888)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)), renderer(SDL_CreateSoftwareRenderer(surface)) {}
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // A backdrop that differs from pixel to pixel, so a pixel mixed twice or not at all shows.
  void Backdrop() {
    auto* p = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) p[y * kW + x] = uint32_t((x * 7) % 256) << 16 | uint32_t((y * 3) % 256) << 8 | 200;
  }
  std::vector<uint32_t> Pixels() {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const uint32_t*>(surface->pixels);
    return {p, p + kW * kH};
  }
};

int Channel(uint32_t px, int shift) { return int((px >> shift) & 0xff); }

}  // namespace

TEST(ShadeFillTest, ALargeTranslucentFillMixesEveryPixelOfItsRectangleOnce) {
  struct Case {
    float scale;
    Rect rect;
  };
  const Case cases[] = {
      {1.f, {0, 0, kW, kH}},          // the whole screen
      {1.f, {13, 21, 300, 333}},      // strips that do not end on a whole strip
      {0.9f, {0, 0, kW / 0.9f, kH / 0.9f}},  // a window smaller than the logical screen
      {0.9f, {10.5f, 7.25f, 320, 410}},
  };
  const Color dim = Color::Hex(0x1b1530, 0.6f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " rect " << c.rect.x << "," << c.rect.y);
    Canvas drawn, expected;
    TextureUploader uploader(drawn.renderer);
    FontCache fonts(drawn.renderer);
    SdlGraphics g(drawn.renderer, uploader, fonts);
    drawn.Backdrop();
    expected.Backdrop();
    SDL_RenderSetScale(drawn.renderer, c.scale, c.scale);
    g.FillRectScreen(c.rect, dim);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(drawn.renderer, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, c.scale);  // the scale is given back
    // SDL's own blended fill over the same output pixels.
    const SDL_Rect px{int(std::lround(c.rect.x * c.scale)), int(std::lround(c.rect.y * c.scale)),
                      int(std::lround((c.rect.x + c.rect.w) * c.scale)) - int(std::lround(c.rect.x * c.scale)),
                      int(std::lround((c.rect.y + c.rect.h) * c.scale)) - int(std::lround(c.rect.y * c.scale))};
    SDL_SetRenderDrawBlendMode(expected.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(expected.renderer, 0x1b, 0x15, 0x30, uint8_t(std::lround(0.6f * 255)));
    SDL_RenderFillRect(expected.renderer, &px);
    const std::vector<uint32_t> a = drawn.Pixels(), b = expected.Pixels();
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(a[i], shift) - Channel(b[i], shift)));
    EXPECT_LE(worst, 1);
  }
}

// Mixed straight into the frame's pixels (the game's frame, off-screen ARGB or a window's XRGB),
// the shade gives the very pixels the strips give, at every alpha, at the screen's scale and a
// window's, and leaves the pixels outside its rectangle alone.
TEST(ShadeFillTest, AShadeMixedIntoTheFrameGivesThePixelsOfTheStrips) {
  const Rect rects[] = {{0, 0, kW, kH}, {13, 21, 300, 333}};
  for (uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
    for (float scale : {1.f, 0.9f})
      for (int alpha = 1; alpha < 255; ++alpha)
        for (const Rect& rect : rects) {
          if (alpha % 13 != 1 && (alpha < 120 || alpha > 136)) continue;  // all about one half, a few elsewhere
          SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " scale " << scale << " alpha " << alpha
                                          << " at " << rect.x);
          Canvas direct(format), strips(format);
          TextureUploader uploadDirect(direct.renderer), uploadStrips(strips.renderer);
          FontCache fontsDirect(direct.renderer), fontsStrips(strips.renderer);
          SdlGraphics intoFrame(direct.renderer, uploadDirect, fontsDirect, direct.surface);
          SdlGraphics throughStrips(strips.renderer, uploadStrips, fontsStrips);
          for (Canvas* c : {&direct, &strips}) {
            c->Backdrop();
            SDL_RenderSetScale(c->renderer, scale, scale);
          }
          const Color dim = Color::Hex(0x3a8fd1, float(alpha) / 255.f);
          intoFrame.FillRectScreen(rect, dim);
          throughStrips.FillRectScreen(rect, dim);
          ASSERT_EQ(direct.Pixels(), strips.Pixels());
        }
}
