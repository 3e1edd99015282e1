#pragma once
// HitBoxRelay: sits on each of the dragon's hit boxes (colliders tagged "bossHitPoint") and
// passes a hit on the box to the dragon it belongs to. The player's contact rule reaches it
// by the message "RelayDamage" on the touched box's object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DragonBoss;

class HitBoxRelay : public sky::Component {
 public:
  HitBoxRelay();
  // Counts one hit on `Boss`; nothing when the box belongs to no dragon.
  void RelayDamage();

  sky::Ref<DragonBoss> Boss;  // set in the scene
};
