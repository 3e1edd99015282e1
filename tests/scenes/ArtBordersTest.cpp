// The 9-slice borders the scenes read from the art's layout.
#include "scenes/ArtBorders.h"

#include <gtest/gtest.h>

namespace {

void ExpectBorder(const sky::Image::Border& got, float l, float t, float r, float b) {
  EXPECT_EQ(got.left, l);
  EXPECT_EQ(got.top, t);
  EXPECT_EQ(got.right, r);
  EXPECT_EQ(got.bottom, b);
}

TEST(ArtBordersTest, FramedArtHasTheBorderItWasDrawnForAndOtherArtNone) {
  ExpectBorder(kit::ArtBorder("UI/panel_frame.png"), 10, 10, 10, 10);
  ExpectBorder(kit::ArtBorder("UI/panel_title.png"), 14, 0, 14, 0);  // stretches sideways only
  ExpectBorder(kit::ArtBorder("UI/button_wide_red.png"), 10, 10, 10, 10);
  ExpectBorder(kit::ArtBorder("UI/coin_icon.png"), 0, 0, 0, 0);
  ExpectBorder(kit::ArtBorder("UI/no_such_art.png"), 0, 0, 0, 0);
}

}  // namespace
