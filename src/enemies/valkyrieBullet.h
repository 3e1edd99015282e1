#pragma once
// valkyrieBullet: the valkyrie's shot. Flies along its own right direction (the muzzle's
// down side, by the spawn rotation) and removes itself 5 s after it was fired; it stands
// still while the run is paused, but its removal does not wait for the pause.
#include "enemies/PauseHold.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class valkyrieBullet : public sky::Component {
 public:
  void Awake() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  float movespeed = 15;
  sky::Ref<sky::GameObject> art;  // the shot's picture; nothing reads it

  static constexpr float kLifetime = 5;

 private:
  PauseHold pauseHold_;  // its animations stand still with it in a pause
};
