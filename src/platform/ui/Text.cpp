/*
 * Draws one line of text by turning the element's frame into a screen box, a pixel font size and
 * an anchor for the draw call.
 */
#include "platform/ui/Text.h"

#include "platform/core/StateWriter.h"

namespace sky {

void Text::DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) {
  if (text.empty()) return;
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  Color outline = outlineColor;
  outline.a *= c.a;  // fades with the text
  Rect box = frame.ScreenBounds();
  float scale = frame.PixelScale().y;
  float size = fontSize * scale;
  if (shrinkToFit && box.w > 0) {
    // The outline counts on both sides: a 380 pixel line with a 10 pixel outline measures 400, so
    // a 200 pixel box halves the size.
    float width = g.MeasureText(text, size).x + 2 * outlineWidth * scale;
    if (width > box.w) size *= box.w / width;
  }
  float x = alignment == TextAlign::Left ? box.x : alignment == TextAlign::Right ? box.x + box.w : box.x + box.w * 0.5f;
  Vec2 anchor{x, box.y + (box.h - size) * 0.5f};
  g.DrawText(text, anchor, size, c, alignment, outlineWidth * scale, outline);
}

void Text::WriteState(StateWriter& out) const { out.Field("text", text); }

}  // namespace sky
