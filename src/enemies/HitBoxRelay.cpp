/*
 * Turns the contact message into TakeDamage, so boxes sharing a dragon share its hit count.
 */
#include "enemies/HitBoxRelay.h"

#include "enemies/BossNames.h"
#include "enemies/DragonBoss.h"

HitBoxRelay::HitBoxRelay() { BindMessage(BossNames::kRelayDamage, [this] { RelayDamage(); }); }

void HitBoxRelay::RelayDamage() {
  if (Boss) Boss->TakeDamage();
}
