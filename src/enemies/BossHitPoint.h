#pragma once
// BossHitPoint: one weak point of the shield boss. It takes one hit, passes it to its boss and
// goes. A hit is the player's solid contact beginning with the weak point's collider (tagged
// "bossHitPoint"): the player's contact rule calls the touched object's IHitPoint.
#include "enemies/IBoss.h"
#include "platform/core/Component.h"
#include "stage/IHitPoint.h"

class BossHitPoint : public sky::Component, public IHitPoint {
 public:
  // With a boss: one hit on it, and this weak point's object is removed. Without one (never
  // filled in): nothing, and the weak point stays.
  void GetHit();
  void PlayerHit() override { GetHit(); }
  void WriteState(sky::StateWriter& out) const override;

  // The boss this weak point belongs to; filled in by the boss on its creation and cleared by
  // it when it goes, so a weak point never calls a removed boss.
  IBoss* boss = nullptr;
};
