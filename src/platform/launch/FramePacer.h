#pragma once
// FramePacer: holds a window's frames to a steady rate where no vsync paces them. Each frame
// is due one period after the previous one was due (not after it ended), so a late wake-up
// or a slow frame does not add up: over ten seconds the loop runs 600 frames, not 612 as a
// loop that sleeps whole milliseconds from each frame's start does. The process sleeps
// (to within the kernel's timer slack) until the frame is due.
#include <chrono>

namespace sky {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(double framesPerSecond);

  // Starts afresh from `now` (after a pause, or when the loop starts).
  void Restart(Clock::time_point now);
  // When the next frame is due, asked when this frame's work ended at `now`. When that is
  // more than a whole period gone (a slow frame, a stall) the schedule starts again from
  // `now` instead of rushing through the missed frames.
  Clock::time_point NextDue(Clock::time_point now);
  // Sleeps until NextDue(Clock::now()).
  void SleepUntilNextFrame();

  // Whether a renderer that claims vsync really waits for the display: frames that came a
  // mean `meanIntervalSeconds` apart over a couple of seconds, on a display refreshing
  // `refreshHz` times a second (0: unknown, taken as 60). Some drivers (OpenGL on a virtual
  // X server) claim vsync and return at once.
  static bool PacedByDisplay(double meanIntervalSeconds, double refreshHz);

 private:
  Clock::duration period_;
  Clock::time_point due_;
};

}  // namespace sky
