#pragma once
// HitBoxRelay: sits on each of the dragon's hit boxes (colliders tagged "bossHitPoint") and
// passes a hit on the box to the dragon it belongs to. The player's contact rule reaches it
// as the touched box's IHitPoint.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stage/IHitPoint.h"

class DragonBoss;

class HitBoxRelay : public sky::Component, public IHitPoint {
 public:
  // Counts one hit on `Boss`; nothing when the box belongs to no dragon.
  void RelayDamage();
  void PlayerHit() override { RelayDamage(); }

  sky::Ref<DragonBoss> Boss;  // set in the scene
};
