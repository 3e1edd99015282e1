#pragma once
// PlayerDeath: the death sequence of the player character (the knock-back and the hand-over to
// game over), the respawn above the newest floor with its clearing of the spawn area, and the
// blinking invulnerability after it. Its timed sequences run on the character.
#include "platform/core/Coroutine.h"

namespace sky {
class GameObject;
}
class pcControl;

class PlayerDeath {
 public:
  explicit PlayerDeath(pcControl& pc) : pc_(pc) {}

  // `by`: what killed it (the object of the deadly collider), remembered in `killerId`.
  void StartDeath(const sky::GameObject* by = nullptr);
  // Dies as soon as the invulnerability after a revive ends.
  void DieOnceVulnerable();
  void Respawn();
  void DontRespawn();
  void RePlay();
  sky::Coroutine Invunerability(float length);
  sky::Coroutine Blink(float length);

 private:
  sky::Coroutine Death(bool deathtrigger);
  sky::Coroutine WaitForVulnerable();
  sky::Coroutine RespawnSequence();
  void ClearSpawnArea();

  pcControl& pc_;
};
