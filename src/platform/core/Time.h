#pragma once
// Time: the clocks every behaviour reads. All values are taken at the start of the frame, so
// every handler in one frame sees the same time. In a headless run every clock is simulated
// (1/60 s a frame), so a run with the same seed and input repeats exactly.
//
// Clocks: game time (advances by the capped frame duration), time since the scene loaded
// (game time, restarted by each scene load), real time since start-up (the wall clock in a
// window; simulated headless), and the frame counter. The engine sets them through
// TimeControl (platform/core/internal/TimeControl.h).
//
// The clocks are global, as the design's Time is: every behaviour reads them and none is
// handed the engine. There is one set per process; a new engine resets them to zero, its
// frames advance them, and they keep their last values after it ends.

namespace sky {

class Time {
 public:
  // Duration of the current frame in seconds, capped at maximumDeltaTime; inside
  // FixedUpdate and physics callbacks it is the fixed physics step.
  static float deltaTime();
  // The fixed physics step (0.02 s).
  static float fixedDeltaTime();
  // Seconds of game time since start-up, at the start of this frame.
  static double time();
  // Seconds of game time since the current scene was loaded.
  static double timeSinceLevelLoad();
  // Seconds of real time since start-up (simulated in headless runs).
  static double realtimeSinceStartup();
  // Frames started since start-up; the first frame is 1.
  static long frameCount();

  // A stalled frame never becomes one giant step: frame durations are capped here.
  static constexpr float maximumDeltaTime = 1.f / 3.f;
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kTargetFrameRate = 60;
};

}  // namespace sky
