#pragma once
// TimerToClose: the revive offer's countdown bar. While its object is shown the bar empties
// at `countdownSpeed` of its length a second (5 s from full); the run manager listens for a
// finished rewarded video meanwhile. When the bar runs out the offer ends: unless the player
// has committed to a revive (StopCountdown), a video that finishes later no longer revives.
// Either way the bar's own object hides and the way back to the menu (`backButton`) shows.
// `run` is the run manager whose offer this is, handed in by the scene.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class levelManager;

class TimerToClose : public sky::Component {
 public:
  sky::Ref<sky::Image> loadingBar;      // filled horizontally, 1 full .. 0 empty
  sky::Ref<sky::GameObject> backButton;
  sky::Ref<levelManager> run;
  float countdownSpeed = 0.2f;          // fill a second
  bool reviveInitiated = false;

  void OnEnable() override;
  void Update() override;
  // The player chose a revive (the coin or video option): the bar keeps running, but its end
  // no longer withdraws the offer.
  void StopCountdown();

  void WriteState(sky::StateWriter& out) const override;

 private:
  bool ended_ = false;
};
