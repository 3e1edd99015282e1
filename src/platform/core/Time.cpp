#include "platform/core/Time.h"

#include <algorithm>

namespace sky {
namespace {
struct Clocks {
  float delta = 0;
  double game = 0;
  double sceneStart = 0;
  double real = 0;
  long frame = 0;
  bool inFixedStep = false;
};
Clocks& C() {
  static Clocks clocks;
  return clocks;
}
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? kFixedStep : C().delta; }
float Time::fixedDeltaTime() { return kFixedStep; }
double Time::time() { return C().game; }
double Time::timeSinceLevelLoad() { return C().game - C().sceneStart; }
double Time::realtimeSinceStartup() { return C().real; }
long Time::frameCount() { return C().frame; }

void Time::BeginFrame(float rawDelta, double realNow) {
  Clocks& c = C();
  c.delta = std::clamp(rawDelta, 0.f, maximumDeltaTime);
  c.game += c.delta;
  c.real = realNow;
  ++c.frame;
}
void Time::SetInFixedStep(bool inStep) { C().inFixedStep = inStep; }
void Time::OnSceneLoaded() { C().sceneStart = C().game; }
void Time::Reset() { C() = Clocks{}; }

}  // namespace sky
