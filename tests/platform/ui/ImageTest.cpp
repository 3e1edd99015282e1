// The 9-sliced Image: a bordered sprite keeps its edges at the art's size at any rect size.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RecordingGraphics.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "UIFixture.h"

using namespace sky;
using skytest::DrawCall;
using skytest::RecordingGraphics;

namespace {

// A 32x32 sprite with 8 pixels kept at its left and right and 4 at its top and bottom.
Sprite Frame32() { return Sprite::Whole(Texture::FromPixels(32, 32, std::vector<uint32_t>(32 * 32, 0xffffffffu))); }

class ImageTest : public UITest {
 protected:
  Image& Framed(Vec2 size) {
    Image& img = MakeRect("panel", MakeCanvas(), size).AddComponent<Image>();
    img.sprite = Frame32();
    img.border = {8, 4, 8, 4};
    return img;
  }
  std::vector<DrawCall> Draw() {
    g.calls.clear();
    ScreenOverlays::DrawAll(g);
    return g.Of(DrawCall::Kind::SpriteScreen);
  }
  RecordingGraphics g;
};

TEST_F(ImageTest, BorderedSpriteDrawsNinePartsWithItsEdgesAtTheArtScale) {
  // 600x200 centred on the 720x1280 screen: 60..660 x 540..740. Edges at 4 units a pixel:
  // 32 wide at the sides, 16 high at the top and bottom.
  Framed({600, 200});
  const std::vector<DrawCall> parts = Draw();
  ASSERT_EQ(parts.size(), 9u);
  const float xs[4] = {60, 92, 628, 660}, ys[4] = {740, 724, 556, 540};  // screen y runs down
  const float us[4] = {0, 0.25f, 0.75f, 1}, vs[4] = {1, 0.875f, 0.125f, 0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SCOPED_TRACE(testing::Message() << "row " << row << " (from the bottom), column " << col);
      const DrawCall& part = parts[size_t(row * 3 + col)];
      ExpectRectNear(part.dest, {xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]});
      ExpectRectNear(part.source, {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]});
    }
  }
}

TEST_F(ImageTest, BordersShrinkTogetherWhenTheRectIsSmallerThanThem) {
  // 40 units wide cannot hold two 32-unit sides: each gets 20 and the middle column goes.
  Image& img = Framed({40, 100});
  std::vector<DrawCall> parts = Draw();
  ASSERT_EQ(parts.size(), 6u);  // three rows of left and right
  EXPECT_NEAR(parts[0].dest.w, 20, 1e-3f);
  EXPECT_NEAR(parts[1].dest.x, parts[0].dest.x + 20, 1e-3f);
  EXPECT_NEAR(parts[1].source.x, 0.75f, 1e-3f);  // the sprite's own right edge, not its middle

  // A scale of 1 keeps the sprite's pixels as they are.
  img.borderScale = 1;
  parts = Draw();
  ASSERT_EQ(parts.size(), 9u);
  EXPECT_NEAR(parts[0].dest.w, 8, 1e-3f);
  EXPECT_NEAR(parts[0].dest.h, 4, 1e-3f);
}

TEST_F(ImageTest, NoBorderOrAFilledImageDrawsTheSpriteWhole) {
  Image& img = Framed({600, 200});
  img.border = {};
  ASSERT_EQ(Draw().size(), 1u);
  img.border = {8, 4, 8, 4};
  img.type = ImageType::Filled;
  img.fillAmount = 0.5f;
  const std::vector<DrawCall> parts = Draw();
  ASSERT_EQ(parts.size(), 1u);
  ExpectRectNear(parts[0].source, {0, 0, 0.5f, 1});
}

}  // namespace
