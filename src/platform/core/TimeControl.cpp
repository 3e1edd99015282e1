/*
 * Keeps the process's one set of clocks, which BeginFrame moves on and clocks() hands out
 * read-only.
 */
#include "platform/core/internal/TimeControl.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace sky {
namespace {
TimeControl::Clocks& C() {
  static TimeControl::Clocks clocks;
  return clocks;
}
}  // namespace

const TimeControl::Clocks& TimeControl::clocks() { return C(); }

void TimeControl::BeginFrame(float rawDelta, double realNow) {
  Clocks& c = C();
  // With a cap of 0.1, a 0.5-second stall adds 0.1 to game time, while real takes realNow whole.
  c.delta = std::clamp(rawDelta, 0.f, Time::maximumDeltaTime);
  c.game += c.delta;
  c.real = realNow;
  ++c.frame;
}
void TimeControl::SetInFixedStep(bool inStep) { C().inFixedStep = inStep; }
void TimeControl::OnSceneLoaded() { C().sceneStart = C().game; }
void TimeControl::Reset() { C() = Clocks{}; }

}  // namespace sky
