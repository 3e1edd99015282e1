#pragma once
// AnimationTriggerTarget: what receives a named animation trigger (the animation state
// machine implements it), so that UI buttons and game code can fire triggers without knowing
// the animator's class.
#include <string_view>

namespace sky {

class AnimationTriggerTarget {
 public:
  virtual ~AnimationTriggerTarget() = default;
  // Raises the trigger `name`; unknown names do nothing.
  virtual void SetTrigger(std::string_view name) = 0;
};

}  // namespace sky
