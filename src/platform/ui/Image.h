#pragma once
// Image: a sprite (or, without one, a plain rectangle) filling its RectTransform, tinted by
// `color`. Filled images show only `fillAmount` of themselves, for bars and countdown rings.
// A sprite with a `border` is 9-sliced: its edges keep their size and only its middle
// stretches, so one small framed panel or button serves every size.
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIElement.h"

namespace sky {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public UIElement {
 public:
  Image() : UIElement(true) {}

  Sprite sprite;                 // empty: a plain rectangle in `color`
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;          // 0..1 (Filled only)
  bool fillClockwise = true;     // Radial360 only
  bool preserveAspect = false;   // keep the sprite's proportions, centred in the rect

  // 9-slice: the sprite's pixels at each edge that keep their size while the middle
  // stretches. Corners keep both sizes, the edges between them stretch along their length,
  // the centre both ways. All zero (the default) stretches the whole sprite. Simple images
  // only: a Filled image draws its sprite unsliced.
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;  // sprite pixels
  };
  Border border;
  // Canvas units each kept sprite pixel covers: 4 by default, the art grid (1 art pixel =
  // 4 logical pixels), so a frame looks the same at every panel size; 1 keeps the sprite's
  // pixels as they are. When the rect is narrower (or lower) than its two borders, both
  // shrink in proportion to fit it.
  float borderScale = 4;

  void DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) override;

  // The screen box the image covers in `frame` (a kept aspect narrows it), and the part of
  // it between the 9-slice borders (the whole box without borders): where content fits.
  Rect DrawnRect(const RectTransform::Frame& frame) const;
  Rect InnerRect(const RectTransform::Frame& frame) const;

 private:
  // The local rect drawn into (the frame's rect, narrowed when the aspect is kept).
  Rect LocalDrawnRect(const RectTransform::Frame& frame) const;
  bool sliced() const;
  // Draws the part `source` (fractions, origin top left) of the sprite into `local`.
  void DrawPart(Graphics& g, const RectTransform::Frame& frame, Rect local, Rect source, Color c);
  // The nine parts of a bordered sprite into `local`.
  void DrawSliced(Graphics& g, const RectTransform::Frame& frame, Rect local, Color c);
  void DrawRadial(Graphics& g, const RectTransform::Frame& frame, Rect local, float amount, Color c);
  void PushVertex(const RectTransform::Frame& frame, Rect local, Vec2 p, Color c);

  std::vector<Vertex> vertices_;  // reused every frame: drawing allocates nothing once warm
};

}  // namespace sky
