#pragma once
// FrameHooks: engine parts that advance once a frame on game time, after the timed sequences
// and repeating calls and before LateUpdate (animation state machines, particle systems,
// trails). A component adds itself when enabled and removes itself when disabled; adding or
// removing during the pass is safe (added hooks run from the next frame).
#include <vector>

namespace sky {

class FrameHook {
 public:
  virtual ~FrameHook() = default;
  // Advances by `dt` seconds of game time. May change transforms and raise animation events;
  // must not delete other hooks (removals are deferred by the engine anyway).
  virtual void Advance(float dt) = 0;
};

class FrameHooks {
 public:
  static void Add(FrameHook* hook);
  static void Remove(FrameHook* hook);
  static void AdvanceAll(float dt);
  static int count();
};

}  // namespace sky
