/*
 * Keeps falling cards and twinkling stars in coordinates measured from the rect's bottom left,
 * moves them in Update and paints them as filled rectangles in DrawUI. The first Update that finds
 * a rect with a positive size scatters everything, and so does each later change of size. The
 * counts, colours and fall speeds are read only at a scatter, so changing them later shows nothing
 * until the next one.
 */
#include "platform/effects/Confetti.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/DetMath.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace sky {
namespace {
const std::vector<Color>& DefaultColors() {
  static const std::vector<Color> colors = {Color::Hex(0xf4b62c), Color::Hex(0xfff27a), Color::Hex(0xd0285e),
                                            Color::Hex(0xff6f91), Color::Hex(0x3a9ee6), Color::Hex(0x4c9c3c),
                                            Color::Hex(0xfffdf4)};
  return colors;
}
}  // namespace

void Confetti::Scatter(Vec2 size) {
  // Seeding again on each scatter makes the same seed, settings and size give the same layout.
  rng_.seed(seed);
  size_ = size;
  const std::vector<Color>& palette = colors.empty() ? DefaultColors() : colors;
  pieces_.clear();
  for (int i = 0; i < pieceCount; ++i) {
    Piece p;
    // Spread over the rect and a rect's height above it, so they keep arriving.
    p.at = {Unit() * size.x, Unit() * size.y * 2};
    p.fall = minFall + (maxFall - minFall) * Unit();
    p.sway = 6 + 18 * Unit();
    p.phase = 6.2832f * Unit();
    p.turnRate = 2 + 4 * Unit();
    // The remainder keeps the index in range should the draw round up to 1: with 7 colours, index
    // 7 becomes 0.
    p.color = palette[size_t(Unit() * float(palette.size())) % palette.size()];
    pieces_.push_back(p);
  }
  sparkles_.clear();
  // Random starting ages keep the stars from pulsing in step.
  for (int i = 0; i < sparkleCount; ++i) sparkles_.push_back({SparkleSpot(size), Unit() * sparkleLife});
}

Vec2 Confetti::SparkleSpot(Vec2 size) {
  return {(sparkleArea.x + sparkleArea.w * Unit()) * size.x, (sparkleArea.y + sparkleArea.h * Unit()) * size.y};
}

Rect Confetti::PieceRect(const Piece& p) const {
  // The flip: a card seen turning shows between a quarter and all of its width, in whole
  // art pixels (4 canvas units).
  const float turned = pieceSize.x * (0.25f + 0.75f * std::fabs(DetMath::Cos(p.phase)));
  // For a piece 16 wide with a cosine of 0.5, turned is 10, which rounds to 3 art pixels, so 12;
  // the floor of 4 keeps a thin card visible.
  const float width = std::max(4.f, 4 * std::round(turned / 4));
  // The sway runs on half the phase, so one full swing lasts as long as four flips.
  const float x = p.at.x + p.sway * DetMath::Sin(p.phase * 0.5f);
  return {x - width / 2, p.at.y - pieceSize.y / 2, width, pieceSize.y};
}

void Confetti::Update() {
  const Rect rect = RectTransform::FrameOf(gameObject()).rect;
  const Vec2 size{rect.w, rect.h};
  if (size.x <= 0 || size.y <= 0) return;
  if (size != size_) Scatter(size);
  const float dt = Time::deltaTime();
  for (Piece& p : pieces_) {
    p.at.y -= p.fall * dt;
    p.phase += p.turnRate * dt;
    // A piece comes back only once it is a full height below the rect, and enters as far above the
    // top, so it does not pop in or out; its speed and colour stay.
    if (p.at.y < -pieceSize.y) p.at = {Unit() * size.x, size.y + pieceSize.y};
  }
  for (Sparkle& s : sparkles_) {
    s.age += dt;
    // The time past the end carries over: age 0.92 with a life of 0.9 starts the next star at
    // 0.02.
    if (s.age >= sparkleLife) s = {SparkleSpot(size), s.age - sparkleLife};
  }
}

void Confetti::DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) {
  const Color tint = DrawColor(alpha);
  if (tint.a <= 0) return;
  const Rect r = frame.rect;
  const auto fill = [&](Rect local, Color c) {
    local.x += r.x;
    local.y += r.y;
    // Only rectangles wholly outside the rect are skipped; one that crosses an edge is drawn
    // whole.
    if (local.x + local.w < r.x || local.x > r.x + r.w || local.y + local.h < r.y || local.y > r.y + r.h) return;
    g.FillRectScreen(RectTransform::Frame{frame.toScreen, local}.ScreenBounds(), c * tint);
  };
  for (const Piece& p : pieces_) fill(PieceRect(p), p.color);
  for (const Sparkle& s : sparkles_) {
    // Up and back down over its life: a twinkle, its arms an art pixel thick, its heart white.
    const float k = DetMath::Sin(3.1416f * std::clamp(s.age / sparkleLife, 0.f, 1.f));
    // At size 40 the arm grows to 20 at the peak, and rounds to 0 near both ends of the life,
    // where the star is skipped.
    const float arm = 4 * std::round(sparkleSize * 0.5f * k / 4), thick = 4;
    if (arm <= 0) continue;
    fill({s.at.x - arm, s.at.y - thick / 2, 2 * arm, thick}, sparkleColor);
    fill({s.at.x - thick / 2, s.at.y - arm, thick, 2 * arm}, sparkleColor);
    const float heart = k > 0.6f ? 8 : 4;
    fill({s.at.x - heart / 2, s.at.y - heart / 2, heart, heart}, Color::Hex(0xfffdf4));
  }
}

}  // namespace sky
