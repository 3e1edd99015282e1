/*
 * Derives the glow each frame from the time of the valkyrie's next shot.
 */
#include "enemies/ValkyrieWarning.h"

#include "enemies/npcValkyrie.h"
#include "platform/core/Time.h"

void ValkyrieWarning::LateUpdate() {
  if (!glow) return;
  // Stays true past that time, until a shot moves it on.
  const bool due = valkyrie && valkyrie->shotCooldown - sky::Time::realtimeSinceStartup() < kLead;
  if (glow->activeSelf() != due) glow->SetActive(due);
}
