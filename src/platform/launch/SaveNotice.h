#pragma once
// SaveNotice: the one line that tells the player their progress cannot be saved ("progress
// cannot be saved: settings.db is read-only"), drawn over the bottom of the screen for a few
// seconds after the launch. Like ReplayBadge it is a screen overlay and no scene object, so
// the game (and its recording) is the same with it or without it.
#include <string>

#include "platform/render/ScreenOverlays.h"

namespace sky {

class SaveNotice : public ScreenOverlay {
 public:
  static constexpr int kShownFrames = 360;  // 6 s at 60 frames a second

  explicit SaveNotice(std::string text) : text_(std::move(text)) { ScreenOverlays::Add(this); }
  ~SaveNotice() override { ScreenOverlays::Remove(this); }
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // Counts a frame shown; false once the notice has been up long enough.
  bool Shown() { return ++frames_ < kShownFrames; }

  int overlayOrder() const override { return 1001; }
  void DrawOverlay(Graphics& g) override;

 private:
  std::string text_;
  int frames_ = 0;
};

}  // namespace sky
