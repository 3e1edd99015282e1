#pragma once
// ReplayBadge: the word "REPLAY" over the screen while the menu's replay of the best run is on
// show, so that it is never taken for the player's own game. Drawn as a screen overlay on top
// of everything; it is no scene object, so the replayed simulation is the recorded one.
#include "platform/render/ScreenOverlays.h"

namespace sky {

class ReplayBadge : public ScreenOverlay {
 public:
  ReplayBadge() { ScreenOverlays::Add(this); }
  ~ReplayBadge() override { ScreenOverlays::Remove(this); }
  ReplayBadge(const ReplayBadge&) = delete;
  ReplayBadge& operator=(const ReplayBadge&) = delete;

  int overlayOrder() const override { return 1000; }
  void DrawOverlay(Graphics& g) override;
};

}  // namespace sky
