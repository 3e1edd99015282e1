// Ready-scaled copies draw what stretching the art directly would draw, and are let go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/internal/ScaledCopies.h"
#include "platform/render/Texture.h"

using namespace sky;

namespace {

// A software renderer on its own 64x48 surface.
struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 20, 90, 160, 255);
    SDL_RenderClear(renderer);
  }
  std::vector<uint32_t> Pixels() {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const uint32_t*>(surface->pixels);
    return {p, p + 64 * 48};
  }
};

std::shared_ptr<Texture> Art(uint32_t alpha) {
  std::vector<uint32_t> px;
  for (int i = 0; i < 5 * 3; ++i) px.push_back((uint32_t(i * 53 % 256) << 24) | (uint32_t(i * 97 % 256) << 16) | alpha);
  return Texture::FromPixels(5, 3, std::move(px));
}

// The art as the uploader makes it: ARGB, alpha blended.
SDL_Texture* Upload(SDL_Renderer* r, const Texture& t) {
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
  std::vector<uint32_t> argb(t.pixels().size());
  SDL_ConvertPixels(t.width(), t.height(), SDL_PIXELFORMAT_RGBA8888, t.pixels().data(), t.width() * 4,
                    SDL_PIXELFORMAT_ARGB8888, argb.data(), t.width() * 4);
  SDL_UpdateTexture(tex, nullptr, argb.data(), t.width() * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

}  // namespace

TEST(ScaledCopiesTest, ACopyDrawsWhatStretchingTheArtDirectlyDraws) {
  for (uint32_t alpha : {255u, 140u}) {
    SCOPED_TRACE(alpha);
    auto art = Art(alpha);
    Canvas canvas;
    SDL_Texture* direct = Upload(canvas.renderer, *art);
    // Opaque art is drawn without blending, as the game draws it.
    if (art->opaque()) SDL_SetTextureBlendMode(direct, SDL_BLENDMODE_NONE);
    const SDL_Rect src{1, 0, 4, 3};
    const SDL_FRect at{7.6f, 5.2f, 37.9f, 23.4f};  // uneven stretch, fractional place
    canvas.Clear();
    SDL_RenderCopyF(canvas.renderer, direct, &src, &at);
    const std::vector<uint32_t> expected = canvas.Pixels();

    ScaledCopies copies(canvas.renderer);
    const SDL_Rect whole{int(at.x), int(at.y), int(at.w), int(at.h)};
    EXPECT_EQ(copies.Get(art, src, whole.w, whole.h), nullptr);  // asked once: drawn directly
    copies.EndFrame();
    SDL_Texture* copy = copies.Get(art, src, whole.w, whole.h);
    ASSERT_NE(copy, nullptr);
    if (art->opaque()) SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    canvas.Clear();
    SDL_RenderCopy(canvas.renderer, copy, nullptr, &whole);
    const std::vector<uint32_t> got = canvas.Pixels();
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((got[i] >> shift) & 0xff) - int((expected[i] >> shift) & 0xff)));
    // The same pixels; blending unscaled rounds a shade differently at most.
    EXPECT_LE(worst, art->opaque() ? 0 : 3);
    SDL_DestroyTexture(direct);
  }
}

TEST(ScaledCopiesTest, CopiesAreSharedWhileUsedAndDroppedWhenNot) {
  Canvas canvas;
  ScaledCopies copies(canvas.renderer);
  auto art = Art(255);
  const SDL_Rect src{0, 0, 5, 3};
  EXPECT_EQ(copies.Get(art, src, 5, 3), nullptr);  // unscaled: drawn as it is
  // A size asked for in one frame only (an animated scale) gets no copy.
  for (int w = 20; w < 30; ++w) {
    EXPECT_EQ(copies.Get(art, src, w, 12), nullptr);
    copies.EndFrame();
  }
  EXPECT_EQ(copies.count(), 0);
  copies.Get(art, src, 21, 12);
  copies.Get(art, src, 20, 12);
  copies.EndFrame();
  SDL_Texture* first = copies.Get(art, src, 20, 12);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(copies.Get(art, src, 20, 12), first);
  EXPECT_NE(copies.Get(art, src, 21, 12), first);
  EXPECT_EQ(copies.count(), 2);
  EXPECT_EQ(copies.Get(art, src, 4000, 4000), nullptr);  // too big to keep

  for (int frame = 0; frame <= ScaledCopies::kKeepFrames; ++frame) {
    copies.Get(art, src, 20, 12);
    copies.EndFrame();
  }
  EXPECT_EQ(copies.count(), 1);  // the one still drawn stays
  art.reset();
  copies.EndFrame();
  EXPECT_EQ(copies.count(), 0);  // its texture is gone
}
