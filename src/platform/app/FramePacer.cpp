/*
 * Spaces frames evenly by sleeping until due times that advance by a fixed period.
 */
#include "platform/app/FramePacer.h"

#include <thread>

namespace sky {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      due_(Clock::now()) {}

void FramePacer::Restart(Clock::time_point now) { due_ = now; }

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point now) {
  due_ += period_;
  // At a 10 ms period, waking 4 ms late keeps the schedule and the next wait is shorter; 25 ms
  // late restarts it from now, avoiding a burst of catch-up frames.
  if (now - due_ > period_) due_ = now;
  return due_;
}

void FramePacer::SleepUntilNextFrame() { std::this_thread::sleep_until(NextDue(Clock::now())); }

}  // namespace sky
