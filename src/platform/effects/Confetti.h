#pragma once
// Confetti: a UI element that rains confetti and twinkles sparkles over its rect, for the
// celebrations. Each piece is a small card in one of `colors` that falls, sways side to side
// and flips as it turns (drawn narrower and wider in whole art pixels, so it stays a crisp
// upright rectangle, as the game's pixel art does); a piece that leaves the bottom comes in
// again at the top. Each sparkle is a four-pointed star that grows and fades in place, then
// shows somewhere else in `sparkleArea`. Everything moves on game time (Time::deltaTime) in
// Update; the draws come from the element's own generator, seeded by `seed`, so it never
// shifts the game's Random. Takes no touches.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/ui/UIElement.h"

namespace sky {

class Confetti : public UIElement {
 public:
  Confetti() : UIElement(false) {}

  // --- Settings (before the first frame) ---
  int pieceCount = 64;
  int sparkleCount = 12;
  std::vector<Color> colors;   // empty: the palette's gold, crimson, water blue, grass green and white
  Color sparkleColor = Color::Hex(0xfff27a);
  Vec2 pieceSize{16, 24};      // canvas units (4 x 6 art pixels), before the flip narrows it
  float minFall = 140, maxFall = 260;  // canvas units a second
  float sparkleSize = 40;      // the star's span at its brightest
  float sparkleLife = 0.9f;    // seconds from nothing to nothing
  Rect sparkleArea{0.1f, 0.25f, 0.8f, 0.55f};  // fractions of the rect (x, y from the bottom left)
  uint32_t seed = 1;

  struct Piece {
    Vec2 at;             // canvas units from the rect's bottom left, before the sway
    float fall = 0;      // canvas units a second
    float sway = 0;      // sideways reach, canvas units
    float phase = 0;     // of the sway and the flip, radians
    float turnRate = 0;  // radians a second
    Color color;
  };
  struct Sparkle {
    Vec2 at;          // canvas units from the rect's bottom left
    float age = 0;    // seconds into its life
  };
  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::vector<Sparkle>& sparkles() const { return sparkles_; }
  // Where a piece is drawn, in canvas units from the rect's bottom left (x with the sway,
  // width with the flip).
  Rect PieceRect(const Piece& p) const;

  void Update() override;
  void DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) override;

 private:
  float Unit() { return std::uniform_real_distribution<float>(0, 1)(rng_); }
  void Scatter(Vec2 size);
  Vec2 SparkleSpot(Vec2 size);

  std::mt19937 rng_;
  std::vector<Piece> pieces_;
  std::vector<Sparkle> sparkles_;
  Vec2 size_{};  // the rect the pieces were scattered over
};

}  // namespace sky
