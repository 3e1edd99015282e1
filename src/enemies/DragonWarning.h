#pragma once
// DragonWarning: the dragon's tell. A fireball is born at the mouth a tenth of a second after
// the dragon rears to breathe, too soon to be seen coming from close by; so `glow` (fire in
// the mouth) lights for the last kLead seconds of real time before each volley and stays lit
// while the volley runs, while the dragon fights and lives.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class DragonBoss;

class DragonWarning : public sky::Component {
 public:
  void LateUpdate() override;

  sky::Ref<DragonBoss> boss;       // set in the scene
  sky::Ref<sky::GameObject> glow;  // set in the scene: shown as the tell

  static constexpr float kLead = 0.5f;
};
