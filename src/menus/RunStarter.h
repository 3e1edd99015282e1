#pragma once
// RunStarter: hands the run to the player until the menu exists. The run starts at once when
// the game was launched with --play or when the last run asked for the next one ("gameStarted"
// saved as 1, which this writes back to 0); otherwise with the player's first tap, which only
// starts the run and does not also jump.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class pcControl;

class RunStarter : public sky::Component {
 public:
  sky::Ref<pcControl> player;
  sky::Ref<sky::GameObject> hint;  // "tap to start", hidden once the run has started
  sky::Ref<sky::GameObject> inGameControls;  // shown once the run has started

  void Start() override;
  void LateUpdate() override;
  void StartRun();

 private:
  bool started_ = false;
};
