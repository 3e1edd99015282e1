// The letterbox places the 720x1280 screen in any window and maps window positions back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Letterbox.h"

using namespace sky;

namespace {
struct Fit {
  int windowW, windowH;
  int x, y, w, h;  // where the screen must sit
};
}  // namespace

TEST(LetterboxTest, FitsTheScreenOnEachAxisAndMapsPositionsExactly) {
  const Fit cases[] = {
      {720, 1280, 0, 0, 720, 1280},    // the screen's own size
      {360, 640, 0, 0, 360, 640},      // same shape, smaller
      {720, 900, 107, 0, 506, 900},    // too wide for its height: bars left and right
      {1280, 720, 437, 0, 405, 720},   // landscape
      {720, 1600, 0, 160, 720, 1280},  // too tall: bars top and bottom
      {500, 1280, 0, 195, 500, 889},   // narrow
  };
  for (const Fit& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
    const Letterbox box = Letterbox::Fit(c.windowW, c.windowH, 720, 1280);
    EXPECT_EQ(box.x(), c.x);
    EXPECT_EQ(box.y(), c.y);
    EXPECT_EQ(box.width(), c.w);
    EXPECT_EQ(box.height(), c.h);

    // Where a logical point is drawn in the window maps back onto that same point: the
    // screen's corners, its centre and the pause button's centre.
    for (Vec2 logical : {Vec2{0, 0}, Vec2{720, 1280}, Vec2{360, 640}, Vec2{80, 80}, Vec2{610, 1180}}) {
      const Vec2 drawn{float(box.x()) + logical.x * float(box.width()) / 720.f,
                       float(box.y()) + logical.y * float(box.height()) / 1280.f};
      const Vec2 back = box.WindowToLogical(drawn);
      EXPECT_NEAR(back.x, logical.x, 1e-3f);
      EXPECT_NEAR(back.y, logical.y, 1e-3f);
      const Vec2 touched = box.NormalizedToLogical({drawn.x / float(c.windowW), drawn.y / float(c.windowH)});
      EXPECT_NEAR(touched.x, logical.x, 1e-2f);
      EXPECT_NEAR(touched.y, logical.y, 1e-2f);
    }
  }
}

TEST(LetterboxTest, TouchesInTheBarsLandOffTheScreen) {
  const Letterbox wide = Letterbox::Fit(720, 900, 720, 1280);
  EXPECT_LT(wide.NormalizedToLogical({0.05f, 0.5f}).x, 0);
  EXPECT_GT(wide.NormalizedToLogical({0.95f, 0.5f}).x, 720);
  const Letterbox tall = Letterbox::Fit(720, 1600, 720, 1280);
  EXPECT_LT(tall.NormalizedToLogical({0.5f, 0.02f}).y, 0);
  EXPECT_GT(tall.NormalizedToLogical({0.5f, 0.98f}).y, 1280);
}

TEST(LetterboxTest, DegenerateWindowsStillGiveAScreen) {
  const Letterbox box = Letterbox::Fit(0, 0, 720, 1280);
  EXPECT_GE(box.width(), 1);
  EXPECT_GE(box.height(), 1);
  const Vec2 p = box.NormalizedToLogical({0.5f, 0.5f});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(LetterboxTest, TheWindowOpensAsTallAsTheDisplayAllowsInTheScreensShape) {
  struct Case {
    int areaW, areaH, frameW, frameH;
    Letterbox::Size want;
  } cases[] = {
      {1280, 800, 0, 0, {450, 800}},     // a landscape laptop: full height, not 405 x 720
      {1280, 800, 2, 30, {433, 770}},    // with a window manager's title bar and borders
      {1920, 1040, 0, 0, {585, 1040}},   // above the task bar of a 1080p display
      {2560, 1440, 0, 0, {810, 1440}},   // larger than the game's own 720 x 1280
      {800, 1280, 0, 0, {720, 1280}},    // a portrait display: exactly the screen
      {600, 1400, 0, 0, {600, 1067}},    // so narrow that its width decides
      {0, 0, 0, 0, {1, 1}},              // nothing known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.areaW) + "x" + std::to_string(c.areaH));
    EXPECT_EQ(Letterbox::OpeningWindow(c.areaW, c.areaH, c.frameW, c.frameH, 720, 1280), c.want);
  }
}
