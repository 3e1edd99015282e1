#pragma once
// Captures: the --screenshot and --dump captures of a run, taken after their frames in
// command-line order. Each one that cannot be written, or that the run never reaches, is
// logged and makes the run's exit code 1 (LaunchOptions::kCaptureFailedExitCode).
#include <string>
#include <vector>

#include "platform/launch/LaunchOptions.h"

namespace sky {

class Engine;

class Captures {
 public:
  explicit Captures(const LaunchOptions& o) : shots_(o.screenshots), dumps_(o.dumps) {}
  // Whether a screenshot is due after `frame` (the frame must then be drawn).
  bool ScreenshotDue(long frame) const;
  void TakeScreenshots(Engine& engine, long frame);
  // Also notes `frame` as the last one the run reached.
  void TakeDumps(Engine& engine, long frame);
  // After the run: 0 when every capture was written, else kCaptureFailedExitCode.
  int ExitCode();

  // Creates the folders `path` needs.
  static void EnsureParentFolder(const std::string& path);

 private:
  void Failed(const char* flag, const FrameCapture& c, const std::string& why);
  static bool Written(const std::string& path);
  std::string NotReached() const;

  std::vector<FrameCapture> shots_, dumps_;
  long lastFrame_ = 0;
  bool failed_ = false;
};

}  // namespace sky
