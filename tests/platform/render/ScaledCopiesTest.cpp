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

// A software renderer on its own 64x48 surface (ARGB off-screen; a window's may be XRGB).
struct Canvas {
  explicit Canvas(uint32_t format = SDL_PIXELFORMAT_ARGB8888)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format)), renderer(SDL_CreateSoftwareRenderer(surface)) {}
  SDL_Surface* surface;
  SDL_Renderer* renderer;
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
    EXPECT_FALSE(copies.Get(art, src, whole.w, whole.h));  // asked once: drawn directly
    copies.EndFrame();
    const ScaledCopies::Stretched copy = copies.Get(art, src, whole.w, whole.h);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.rows, whole.h);
    if (art->opaque()) SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
    canvas.Clear();
    copies.Draw(copy, whole);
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
  EXPECT_FALSE(copies.Get(art, src, 5, 3));  // unscaled: drawn as it is
  // A size asked for in one frame only (an animated scale) gets no copy.
  for (int w = 20; w < 30; ++w) {
    EXPECT_FALSE(copies.Get(art, src, w, 12));
    copies.EndFrame();
  }
  EXPECT_EQ(copies.count(), 0);
  copies.Get(art, src, 21, 12);
  copies.Get(art, src, 20, 12);
  copies.EndFrame();
  SDL_Texture* first = copies.Get(art, src, 20, 12).texture;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(copies.Get(art, src, 20, 12).texture, first);
  EXPECT_NE(copies.Get(art, src, 21, 12).texture, first);
  EXPECT_EQ(copies.count(), 2);
  EXPECT_FALSE(copies.Get(art, src, 4000, 4000));  // too big to keep

  for (int frame = 0; frame <= ScaledCopies::kKeepFrames; ++frame) {
    copies.Get(art, src, 20, 12);
    copies.EndFrame();
  }
  EXPECT_EQ(copies.count(), 1);  // the one still drawn stays
  art.reset();
  copies.EndFrame();
  EXPECT_EQ(copies.count(), 0);  // its texture is gone
}

// A panel growing in slowly, each size held for six frames, keeps the copy it is drawn from
// and none of the sizes it has left; the same art drawn at two sizes every frame keeps both.
TEST(ScaledCopiesTest, ArtWhoseSizeAnimatesKeepsOnlyTheCopyItIsDrawnFrom) {
  Canvas canvas;
  ScaledCopies copies(canvas.renderer);
  auto art = Art(255), other = Art(140);
  const SDL_Rect src{0, 0, 5, 3};
  for (int step = 0; step < 20; ++step)
    for (int frame = 0; frame < 6; ++frame) {
      copies.Get(art, src, 40 + 4 * step, 24 + 2 * step);
      copies.Get(other, src, 30, 18);
      copies.Get(other, src, 60, 36);
      copies.EndFrame();
    }
  EXPECT_EQ(copies.count(), 3);
}

// A plain or sideways-graded panel stretched tall keeps a strip and draws it down the height:
// the very pixels the whole stretched copy draws, blended or not; art with unlike rows keeps
// all of its rows.
TEST(ScaledCopiesTest, ArtWithAlikeRowsKeepsAStripThatDrawsTheWholeCopy) {
  struct Case {
    uint32_t alpha;
    bool alikeRows;
  };
  for (const Case& c : {Case{255, true}, Case{140, true}, Case{140, false}}) {
    SCOPED_TRACE(testing::Message() << c.alpha << (c.alikeRows ? " alike" : " unlike"));
    std::vector<uint32_t> px;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x)
        px.push_back(uint32_t(40 + 70 * x + (c.alikeRows ? 0 : 9 * y)) << 24 | uint32_t(200 - 50 * x) << 8 | c.alpha);
    auto art = Texture::FromPixels(3, 4, std::move(px));
    Canvas canvas;
    const SDL_Rect src{0, 0, 3, 4}, at{3, 1, 57, 45};  // taller than a strip, not a whole number of them
    // The whole stretch, made and drawn unscaled as a full copy is.
    SDL_Texture* uploaded = Upload(canvas.renderer, *art);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* stretcher = SDL_CreateSoftwareRenderer(whole);
    SDL_Texture* forStretch = Upload(stretcher, *art);
    SDL_SetTextureBlendMode(forStretch, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(stretcher, forStretch, &src, nullptr);
    SDL_RenderFlush(stretcher);
    SDL_Texture* full = SDL_CreateTextureFromSurface(canvas.renderer, whole);
    SDL_SetTextureBlendMode(full, art->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(full, 200);
    canvas.Clear();
    SDL_RenderCopy(canvas.renderer, full, nullptr, &at);
    const std::vector<uint32_t> expected = canvas.Pixels();

    ScaledCopies copies(canvas.renderer);
    copies.Get(art, src, at.w, at.h);
    copies.EndFrame();
    const ScaledCopies::Stretched copy = copies.Get(art, src, at.w, at.h);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.rows, c.alikeRows ? ScaledCopies::kStripRows : at.h);
    int w = 0, h = 0;
    SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, at.w);
    EXPECT_EQ(h, copy.rows);
    SDL_SetTextureBlendMode(copy.texture, art->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(copy.texture, 200);
    canvas.Clear();
    copies.Draw(copy, at);
    EXPECT_EQ(canvas.Pixels(), expected);
    SDL_DestroyTexture(full);
    SDL_DestroyTexture(forStretch);
    SDL_DestroyRenderer(stretcher);
    SDL_FreeSurface(whole);
    SDL_DestroyTexture(uploaded);
  }
}

// A part of translucent art whose own pixels are all opaque (a panel's plain middle) gets a
// copy that says so, and drawn without blending it gives the very pixels the blended part
// gave, tinted or not; a part with a translucent pixel is blended.
TEST(ScaledCopiesTest, AnOpaquePartOfTranslucentArtIsDrawnUnblendedToTheSamePixels) {
  std::vector<uint32_t> px;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) px.push_back(uint32_t(30 + 40 * x) << 24 | uint32_t(90 + 30 * y) << 8 | (x == 0 ? 140u : 255u));
  auto art = Texture::FromPixels(5, 3, std::move(px));
  ASSERT_FALSE(art->opaque());
  struct Case {
    uint32_t format;
    uint8_t tint;
  };
  for (const Case& c : {Case{SDL_PIXELFORMAT_ARGB8888, 255}, Case{SDL_PIXELFORMAT_ARGB8888, 170},
                        Case{SDL_PIXELFORMAT_RGB888, 255}, Case{SDL_PIXELFORMAT_RGB888, 170}}) {
    SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(c.format) << " tint " << int(c.tint));
    Canvas canvas(c.format);
    ScaledCopies copies(canvas.renderer);
    const SDL_Rect opaquePart{1, 0, 4, 3}, whole{0, 0, 5, 3}, at{5, 4, 41, 30};
    copies.Get(art, opaquePart, at.w, at.h);
    copies.Get(art, whole, at.w, at.h);
    copies.EndFrame();
    EXPECT_FALSE(copies.Get(art, whole, at.w, at.h).opaque);
    const ScaledCopies::Stretched copy = copies.Get(art, opaquePart, at.w, at.h);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy.opaque);

    SDL_SetTextureColorMod(copy.texture, c.tint, 255, c.tint);
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    canvas.Clear();
    copies.Draw(copy, at);
    // An XRGB window shows no fourth byte: a plain copy fills it, blending leaves it.
    const uint32_t shown = c.format == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu;
    std::vector<uint32_t> blended = canvas.Pixels();
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
    canvas.Clear();
    copies.Draw(copy, at);
    std::vector<uint32_t> copied = canvas.Pixels();
    for (uint32_t& p : blended) p &= shown;
    for (uint32_t& p : copied) p &= shown;
    EXPECT_EQ(copied, blended);
  }
}
