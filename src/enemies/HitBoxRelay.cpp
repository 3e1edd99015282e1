/*
 * Forwards each hit straight to the linked dragon, keeping no state.
 */
#include "enemies/HitBoxRelay.h"

#include "enemies/DragonBoss.h"

void HitBoxRelay::RelayDamage() {
  if (Boss) Boss->TakeDamage();
}
