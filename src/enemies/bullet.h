#pragma once
// bullet: the floor cannon's shot. Flies straight along the world's x axis at `movespeed`
// (negative: leftwards; the shot's rotation does not steer it) and removes itself 5 s after
// it was fired; it stands still while the run is paused.
#include "enemies/PauseHold.h"
#include "platform/core/Component.h"

class bullet : public sky::Component {
 public:
  void Awake() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  float movespeed = 15;  // negated by the cannon for shots fired leftwards

  static constexpr float kLifetime = 5;

 private:
  PauseHold pauseHold_;  // its animations stand still with it in a pause
};
