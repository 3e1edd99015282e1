#pragma once
// TimeControl: the engine's side of Time. The frame loop starts each frame and marks the fixed
// step, a scene load restarts the scene clock, a new engine resets them all. Engine only (and
// tests that drive frames by hand): game code reads the clocks through Time. The clocks are
// one set per process (see Time.h for why).

namespace sky {

class TimeControl {
 public:
  // Starts a frame of `rawDelta` seconds (capped at Time::maximumDeltaTime) at real time
  // `realNow`.
  static void BeginFrame(float rawDelta, double realNow);
  // Marks entry to and exit from the fixed step, where Time::deltaTime reads the step.
  static void SetInFixedStep(bool inStep);
  // A scene was loaded: Time::timeSinceLevelLoad counts from now.
  static void OnSceneLoaded();
  // Back to zero (a new engine).
  static void Reset();

  // The clocks as Time reads them.
  struct Clocks {
    float delta = 0;
    double game = 0;
    double sceneStart = 0;
    double real = 0;
    long frame = 0;
    bool inFixedStep = false;
  };
  static const Clocks& clocks();
};

}  // namespace sky
