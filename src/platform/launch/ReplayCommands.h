#pragma once
// ReplayCommands: `skyclimb --replay FILE` and `skyclimb --verify FILE` (see docs/commandline.md).
//
// --replay plays the recording back to the same frames, in a window (paced at 60 frames a
// second; closing it or Escape ends it) or headless (--screenshot, --dump and --frames as in
// a headless run, so dumps at the frames of the original run come out identical).
// --verify re-simulates it headless without drawing, as fast as it goes, and prints
//   recorded score: N
//   re-simulated score: M
// (or "no run recorded"), then, when the two went apart anywhere (a state digest, a sandbox
// answer, a run's end), "went apart at " and the first such point. Exit code 0 only when
// they agree throughout, 1 when not.
// Both refuse, with one line on stderr and exit code 2, a file that cannot be read, is no
// recording, is damaged, or was recorded by another build.
#include <functional>

#include "platform/launch/LaunchOptions.h"

namespace sky {

class ReplayCommands {
 public:
  static int Replay(const LaunchOptions& o, const std::function<void()>& registerScenes);
  static int Verify(const std::string& path, const std::function<void()>& registerScenes);
};

}  // namespace sky
