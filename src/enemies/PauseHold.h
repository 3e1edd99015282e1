#pragma once
// PauseHold: holds an enemy's animations still while the run is paused, for the enemies and
// shots that stand still in a pause (the walker, the spear carrier, the rolling spike, the
// valkyrie, the floor cannon and the shots). The pause is logical (the engine's clock runs
// on), so an enemy that stops moving must also stop its walk cycle, wing beat or breathing:
// at the frame a pause begins the hold switches off the animators and sprite flipbooks on the
// enemy's object and below it, and at the frame the pause ends it switches back on those it
// switched off. A held animator keeps its state, so what changes it meanwhile (a spear that
// sees the player in a pause and starts its charge) plays once the pause ends.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class PauseHold {
 public:
  // Call once a frame from the enemy's Update with its own object: follows the run's pause
  // and returns whether the run is paused (the enemy then stands still).
  bool Paused(sky::GameObject& root);

 private:
  void Hold(sky::GameObject& root);
  void Release();

  bool holding_ = false;
  std::vector<sky::Ref<sky::Component>> held_;  // what the hold switched off
};
