#include "enemies/CannonWarning.h"

#include "enemies/AutoDefense.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CannonWarning::LateUpdate() {
  if (!glow) return;
  // Asleep, its first action comes the moment it wakes: the fire shows once the player is
  // near enough to wake it soon.
  const bool waking = boss && !boss->targetLocked && boss->target &&
                      sky::Vec3::Distance(boss->target->transform().position(), boss->transform().position()) <
                          AutoDefense::kLockDistance + kWakeRoom;
  const bool due = boss && !boss->dead &&
                   (waking || (boss->targetLocked && boss->currentInterval - sky::Time::realtimeSinceStartup() < kLead));
  if (glow->activeSelf() != due) glow->SetActive(due);
}
