#pragma once
// StartupClock: notes how long after the process started the first frame that is not all
// black was shown ("first frame shown N ms after the process started"). Made as the program
// starts; the window and browser loops ask it after each frame until it answers true.
#include <chrono>

namespace sky {

class RenderSystem;

class StartupClock {
 public:
  // True once such a frame has been shown (and logged).
  bool NoteShown(RenderSystem& renderer);

 private:
  // From the process's start as the system records it (Linux: /proc, to 1/100 s), else
  // from the start of this clock.
  double SinceProcessStartMs() const;
  std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
};

}  // namespace sky
