#include "platform/launch/SaveNotice.h"

#include <algorithm>

#include "platform/render/Graphics.h"

namespace sky {

void SaveNotice::DrawOverlay(Graphics& g) {
  // Low on the screen, clear of the menu's buttons and the run's counters; a long reason is
  // made smaller until it fits the 720 pixels with a margin.
  constexpr float kWidth = 680;
  float size = 24;
  const float width = g.MeasureText(text_, size).x;
  if (width > kWidth) size = std::max(12.f, size * kWidth / width);
  g.FillRectScreen({0, 1196, 720, 48}, Color(0.2f, 0.02f, 0.02f, 0.75f));
  g.DrawText(text_, {360, 1220 - size / 2}, size, Color::Hex(0xffd0c0), TextAlign::Center, 2, Color::Black());
}

}  // namespace sky
