/*
 * Steps a confetti shower frame by frame in a UI scene and checks how its pieces move, how a
 * sparkle is drawn and that its random numbers are its own. The tests build each shower through
 * one helper, which sets the seed before a frame has run. They then advance time with Frames and
 * read either pieces() or the rectangles that DrawUI leaves in a recording.
 */
#include "platform/effects/Confetti.h"

#include <algorithm>
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/RecordingGraphics.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/ui/UIFixture.h"

using namespace sky;
using skytest::DrawCall;
using skytest::RecordingGraphics;

namespace {

class ConfettiTest : public UITest {
 protected:
  Confetti& Shower(uint32_t seed = 1) {
    GameObject& canvas = MakeCanvas();
    GameObject& o = MakeRect("confetti", canvas, {720, 1280});
    Confetti& c = o.AddComponent<Confetti>();
    c.seed = seed;
    return c;
  }
};

TEST_F(ConfettiTest, PiecesFallSwayAndFlipAndComeBackInAtTheTop) {
  Confetti& c = Shower();
  Frames(1);
  ASSERT_EQ(int(c.pieces().size()), c.pieceCount);
  // A copy, not a reference: the next 30 frames change the piece, and its old position is still
  // needed.
  const Confetti::Piece before = c.pieces()[0];
  const Rect first = c.PieceRect(before);
  Frames(30);
  const Confetti::Piece& after = c.pieces()[0];
  // 30 frames are half a second, so a piece with a fall of 200 must drop about 100. Falling makes
  // y smaller.
  EXPECT_NEAR(before.at.y - after.at.y, after.fall * 0.5f, 1) << "it falls on game time";
  EXPECT_GE(after.fall, c.minFall);
  EXPECT_LE(after.fall, c.maxFall);
  EXPECT_NE(c.PieceRect(after).w, first.w) << "it flips as it turns";
  EXPECT_NE(c.PieceRect(after).x + c.PieceRect(after).w / 2, after.at.x) << "it sways";
  EXPECT_LE(c.PieceRect(after).w, c.pieceSize.x);

  Frames(60 * 20);  // every piece has fallen out of the rect at least once
  for (const Confetti::Piece& p : c.pieces()) {
    EXPECT_GE(p.at.y, -c.pieceSize.y);
    EXPECT_LE(p.at.y, 2 * 1280 + c.pieceSize.y);
  }
}

TEST_F(ConfettiTest, SparklesTwinkleAndTheShowerRepeatsForItsSeedWithoutTouchingTheGamesRandom) {
  Random::Seed(5);
  const float gameDraw = Random::value();
  Random::Seed(5);
  Confetti& a = Shower(9);
  Confetti& b = Shower(9);
  Frames(20);
  EXPECT_EQ(Random::value(), gameDraw) << "the confetti drew from the game's generator";
  ASSERT_EQ(a.pieces().size(), b.pieces().size());
  for (size_t i = 0; i < a.pieces().size(); ++i) EXPECT_EQ(a.pieces()[i].at, b.pieces()[i].at);

  // A sparkle grows and fades: drawn largest in the middle of its life, not at all at its ends.
  RecordingGraphics g;
  Confetti& solo = Shower(2);
  // With no pieces, each recorded rectangle belongs to the one sparkle.
  solo.pieceCount = 0;
  solo.sparkleCount = 1;
  std::vector<float> spans;
  for (int f = 0; f < 54; ++f) {
    Frames(1);
    g.calls.clear();
    solo.DrawUI(g, RectTransform::FrameOf(solo.gameObject()), 1);
    float span = 0;
    for (const DrawCall& d : g.Of(DrawCall::Kind::FillRect)) span = std::max(span, std::max(d.dest.w, d.dest.h));
    spans.push_back(span);
  }
  const float largest = *std::max_element(spans.begin(), spans.end());
  EXPECT_NEAR(largest, solo.sparkleSize, 2);
  EXPECT_LT(*std::min_element(spans.begin(), spans.end()), largest / 4) << "it never fades";
}

}  // namespace
