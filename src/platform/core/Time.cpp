/*
 * Answers each clock query from the values held by TimeControl, keeping no state here.
 */
#include "platform/core/Time.h"

#include "platform/core/internal/TimeControl.h"

namespace sky {
namespace {
const TimeControl::Clocks& C() { return TimeControl::clocks(); }
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? kFixedStep : C().delta; }
float Time::fixedDeltaTime() { return kFixedStep; }
double Time::time() { return C().game; }
// Game time 12.5 with a scene started at 10 gives 2.5.
double Time::timeSinceLevelLoad() { return C().game - C().sceneStart; }
double Time::realtimeSinceStartup() { return C().real; }
long Time::frameCount() { return C().frame; }

}  // namespace sky
