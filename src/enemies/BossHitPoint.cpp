#include "enemies/BossHitPoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

void BossHitPoint::GetHit() {
  // A weak point already on its way out (two contacts in one step) takes no second hit.
  if (!boss || gameObject().pendingRemoval()) return;
  boss->TakeHit();
  Destroy(gameObject());
}

void BossHitPoint::WriteState(sky::StateWriter& out) const { out.Field("boss", boss != nullptr); }
