#pragma once
// DragonBreath: the dragon's fireball. Flies along its own right direction (the dragon spawns
// it turned so that this is the mouth's down side) and flickers by flipping its art every
// 0.1 s of real time; it removes itself 5 s after it was breathed and stands still while the
// run is paused.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

class DragonBreath : public sky::Component {
 public:
  void Awake() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  sky::Ref<sky::SpriteRenderer> art;  // set in the scene
  float movespeed = 25;               // units per second
  float switchTime = 0.1f;            // seconds of real time between flips
  float targetSwitchTime = 0.1f;      // real time of the next flip

  static constexpr float kLifetime = 5;
};
