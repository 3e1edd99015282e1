#include "platform/replay/ReplayBadge.h"

#include "platform/render/Graphics.h"

namespace sky {

void ReplayBadge::DrawOverlay(Graphics& g) {
  // Under the run's score, clear of the pause button and the coin counter.
  g.FillRectScreen({250, 146, 220, 56}, Color(0.1f, 0.08f, 0.2f, 0.55f));
  g.DrawText("REPLAY", {360, 152}, 44, Color::Hex(0xffd84a), TextAlign::Center, 3, Color::Black());
}

}  // namespace sky
