#pragma once
// CanvasLayer: a screen canvas's drawing, kept from frame to frame while it holds still.
//
// Before the frame's world is drawn (Prepare), the canvas's elements draw into a recording:
// every call with its arguments and the screen box it can touch. The largest part painted
// opaque (a panel's plain middle) marks a box whose final pixels do not depend on anything
// under it. Once a frame's recording in that box is the same as the last one's, the frame
// keeps the pixels the calls over that base drew in the box. While later recordings in the box
// stay the same, those pixels are written back in one pass: what lies wholly inside them is
// not drawn (the world under them neither, nor the dim), the rest of the canvas is drawn as
// recorded. Calls that change from frame to frame inside the box (a countdown bar, its
// seconds) are left out of the kept pixels and drawn over them, with every call drawn after
// one of them over the same pixels. Any other change in the box (a new figure, a word, a
// press, a fade, a move, a different set of elements) draws the canvas afresh and keeps the
// box again once it is still. The picture is the one the canvas draws without it, pixel for
// pixel.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"

namespace sky {

class CanvasLayer {
 public:
  // One recorded call.
  struct Call {
    enum class Kind : uint8_t { Sprite, SpriteScreen, Fill, Triangles, TrianglesScreen, Text } kind = Kind::Fill;
    Sprite sprite;
    Transform::Affine model;  // Sprite
    Rect dest, source;
    Color color, outline;
    float degrees = 0, size = 0, outlinePx = 0;
    bool flipX = false, flipY = false;
    std::vector<Vertex> vertices;
    const Texture* texture = nullptr;
    std::string text;
    Vec2 anchor;
    TextAlign align = TextAlign::Left;
    Rect bounds;  // the screen pixels it can touch (conservative)

    bool SameAs(const Call& o) const;
  };
  // What the frame does with the layer.
  enum class Plan { Draw, Keep, Reuse };

  // Records what `draw` draws with the graphics it is given and plans the frame; `g` measures
  // the text and answers for the renderer. Call before the frame's world is drawn.
  void Prepare(Graphics& g, const std::function<void(Graphics& into)>& draw);
  // Whether a Prepare waits for its Draw.
  bool prepared() const { return prepared_; }
  // Draws the recorded frame as planned (once for each Prepare).
  void Draw(Graphics& g);
  // Lets the kept pixels go.
  void Forget();

  // Off, every canvas draws its frames afresh, keeping nothing new and dropping nothing kept
  // (tests draw the picture to compare with). On by default.
  static void Allow(bool on);

  Plan plan() const { return plan_; }
  // The base's box, and the part of it kept (what is drawn over the base).
  const PixelBox& box() const { return box_; }
  const PixelBox& keptBox() const { return content_; }
  size_t keptBytes() const { return pixels_.capacity() * sizeof(uint32_t); }

 private:
  class Recorder;
  Call& Next(Call::Kind kind);
  void PlanFrame(Graphics& g);
  // Index of the largest call that paints its box opaque, or -1.
  int FindBase(Graphics& g, PixelBox& box);
  // Graphics::PaintsOpaque, remembered for the art asked about lately (it reads the art's pixels).
  bool PaintsOpaque(Graphics& g, const Call& c);
  // Marks the calls drawn after a marked one over the same pixels; false when one of the
  // marked ones reaches outside the box.
  bool Close(std::vector<uint8_t>& moving) const;
  // The part of the box that the calls over the base draw in (all but `moving`).
  PixelBox ContentBox(const std::vector<uint8_t>& moving) const;
  bool StillSince(const std::vector<Call>& before, size_t beforeCount, const std::vector<uint8_t>* moving) const;
  static void Replay(Graphics& g, const Call& c);

  std::vector<Call> calls_;  // this frame's, count_ of them (the rest kept for their storage)
  size_t count_ = 0;
  std::vector<Call> last_;   // the last frame's, lastCount_ of them
  size_t lastCount_ = 0;

  Plan plan_ = Plan::Draw;
  bool prepared_ = false;
  int base_ = -1;            // the opaque call that makes the box (this frame's and the last's)
  PixelBox box_;
  PixelBox content_;         // the part of it kept
  std::vector<Call> kept_;   // the calls the kept pixels were drawn with
  size_t keptCount_ = 0;
  std::vector<uint8_t> moving_;  // calls drawn over the kept pixels, not in them
  std::vector<uint8_t> scratch_;
  std::vector<uint32_t> pixels_;
  bool haveKept_ = false;
  struct Opacity {
    Sprite sprite;
    Rect source;
    bool opaque;
  };
  std::vector<Opacity> opacities_;  // a few, the latest last
};

}  // namespace sky
