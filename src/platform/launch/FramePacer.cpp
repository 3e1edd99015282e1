#include "platform/launch/FramePacer.h"

#include <thread>

namespace sky {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      due_(Clock::now()) {}

void FramePacer::Restart(Clock::time_point now) { due_ = now; }

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point now) {
  due_ += period_;
  if (now - due_ > period_) due_ = now;
  return due_;
}

bool FramePacer::PacedByDisplay(double meanIntervalSeconds, double refreshHz) {
  const double hz = refreshHz > 0 ? refreshHz : 60.0;
  // Real vsync holds the display's rate to well within 1 %; faster than that, nothing waits.
  return meanIntervalSeconds >= 1.0 / (hz * 1.01);
}

void FramePacer::SleepUntilNextFrame() { std::this_thread::sleep_until(NextDue(Clock::now())); }

}  // namespace sky
