/*
 * Emits one-off particle bursts and strings them into a timed row that skips missing points but
 * still plays the thud and waits for them.
 */
#include "enemies/BossBursts.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "presentation/soundManager.h"

using namespace sky;

void BossBursts::Burst(const Ref<ParticleSystem>& particle, Vec3 at) {
  // The draw precedes the null check, so a missing system still uses up one random number.
  const int count = Random::RangeExclusive(kMinParticles, kMaxParticles);
  if (!particle) return;
  particle->transform().SetPosition(at);
  particle->Emit(count);
}

Coroutine BossBursts::DeathRow(std::vector<Ref<GameObject>> points, Ref<ParticleSystem> particle) {
  for (const Ref<GameObject>& point : points) {
    if (point) Burst(particle, point->transform().position());
    if (soundManager::instance) soundManager::instance->PlayClip(SoundClip::buttStomp, 0.5f);
    co_await WaitForSeconds(kDeathBurstGap);
  }
}
