/*
 * Recomputes the tell each frame from the boss's state and switches the glow only when it changes.
 */
#include "enemies/CannonWarning.h"

#include "enemies/AutoDefense.h"
#include "platform/core/Time.h"

void CannonWarning::LateUpdate() {
  if (!glow) return;
  const bool due = boss && boss->targetLocked && !boss->dead &&
                   boss->currentInterval - sky::Time::realtimeSinceStartup() < kLead;
  if (glow->activeSelf() != due) glow->SetActive(due);
}
