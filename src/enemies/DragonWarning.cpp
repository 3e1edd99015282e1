/*
 * Derives the glow afresh each frame from the dragon's current state.
 */
#include "enemies/DragonWarning.h"

#include "enemies/DragonBoss.h"
#include "platform/core/Time.h"

void DragonWarning::LateUpdate() {
  if (!glow) return;
  const bool fighting = boss && boss->hasTarget && boss->target && !boss->dead;
  // With shotCooldown at 12 s, the glow starts just after 11.5 s.
  const bool due = fighting && (boss->shooting || boss->shotCooldown - sky::Time::realtimeSinceStartup() < kLead);
  if (glow->activeSelf() != due) glow->SetActive(due);
}
