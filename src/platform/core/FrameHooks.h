#pragma once
// FrameHooks: engine parts that advance once a frame on game time, after the timed sequences
// and repeating calls and before LateUpdate (animation state machines, particle systems,
// trails). A component adds itself when enabled and removes itself when disabled; adding or
// removing during the pass is safe (added hooks run from the next frame).
//
// The list is global, not the scene's, because parts that are no components advance in it
// too, in the same pass and order as the components: the services' answer queue (Deliveries)
// and a settings store retrying a save. Each hook adds and removes itself; the engine runs
// the pass once a frame. The list lives for the whole process and is never destroyed, so a
// hook held by a static may remove itself while the program exits.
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
