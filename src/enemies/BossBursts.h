#pragma once
// BossBursts: the bursts both bosses die in and the dragon breathes with: the burst system
// moved to a point and a random 5 to 9 particles emitted there, and the death row that runs
// one such burst per death point, each with a "buttStomp" thud at 0.5, 0.2 s apart.
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Vec3.h"

class BossBursts {
 public:
  static constexpr int kMinParticles = 5, kMaxParticles = 10;  // the upper end excluded
  static constexpr float kDeathBurstGap = 0.2f;                // seconds between death bursts

  // Moves `particle` to `at` and emits a random 5 to 9 particles; nothing without a system.
  static void Burst(const sky::Ref<sky::ParticleSystem>& particle, sky::Vec3 at);
  // The death row: a burst and a thud at each live entry of `points` in order, 0.2 s of game
  // time apart (the wait follows every entry, the last one too).
  static sky::Coroutine DeathRow(std::vector<sky::Ref<sky::GameObject>> points,
                                 sky::Ref<sky::ParticleSystem> particle);
};
