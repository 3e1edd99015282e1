#include "enemies/BossHitPoint.h"

#include "enemies/BossNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

BossHitPoint::BossHitPoint() { BindMessage(BossNames::kGetHitMessage, [this] { GetHit(); }); }

void BossHitPoint::GetHit() {
  // A weak point already on its way out (two contacts in one step) takes no second hit.
  if (!boss || gameObject().pendingRemoval()) return;
  boss->TakeHit();
  Destroy(gameObject());
}

void BossHitPoint::WriteState(sky::StateWriter& out) const { out.Field("boss", boss != nullptr); }
