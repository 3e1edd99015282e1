#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/StateWriter.h"

namespace sky {

namespace {
struct Line {
  float size, anchorX, left, top, width, height;  // screen pixels; left/top of the letters' line box
};
Line Place(const Text& t, Graphics& g, const RectTransform::Frame& frame) {
  const Rect box = frame.ScreenBounds();
  const float scale = frame.PixelScale().y;
  float size = t.fontSize * scale;
  const float outline = t.outlineWidth * scale;
  Vec2 measured = g.MeasureText(t.text, size);
  if (t.shrinkToFit && box.w > 0 && box.h > 0 && measured.x > 0) {
    const float fit = std::min((box.w - 2 * outline) / measured.x, (box.h - 2 * outline) / size);
    if (fit < 1) {
      // Whole pixels, as the font is opened; small sizes are hinted a little wider than a
      // straight scale, so step down until the line is inside.
      size = std::max(1.f, std::floor(size * fit));
      measured = g.MeasureText(t.text, size);
      while (size > 1 && measured.x + 2 * outline > box.w) measured = g.MeasureText(t.text, --size);
    }
  }
  // The outline stays inside the rect too.
  const float x = t.alignment == TextAlign::Left    ? box.x + outline
                  : t.alignment == TextAlign::Right ? box.x + box.w - outline
                                                    : box.x + box.w * 0.5f;
  const float left = t.alignment == TextAlign::Left    ? x
                     : t.alignment == TextAlign::Right ? x - measured.x
                                                       : x - measured.x * 0.5f;
  // The line box (ascent to descent) is centred on the rect, so the letters sit in its middle.
  return {size, x, left, box.y + (box.h - measured.y) * 0.5f, measured.x, measured.y};
}
}  // namespace

Text::Layout Text::LayoutIn(Graphics& g, const RectTransform::Frame& frame) const {
  if (text.empty()) return {};
  const Line l = Place(*this, g, frame);
  const float outline = outlineWidth * frame.PixelScale().y;
  const float emTop = l.top + (l.height - l.size) * 0.5f;
  return {l.size, {l.left - outline, emTop - outline, l.width + 2 * outline, l.size + 2 * outline}};
}

void Text::DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) {
  if (text.empty()) return;
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  Color outline = outlineColor;
  outline.a *= c.a;  // fades with the text
  const Line l = Place(*this, g, frame);
  const float scale = frame.PixelScale().y;
  g.DrawText(text, {l.anchorX, l.top}, l.size, c, alignment, outlineWidth * scale, outline);
}

void Text::WriteState(StateWriter& out) const { out.Field("text", text); }

}  // namespace sky
