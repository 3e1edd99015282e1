#pragma once
// IHitPoint: what a collider tagged "bossHitPoint" does when the knight's solid contact with it
// begins. The player's contact rule calls it on every component of the touched object that
// has it, so the player never depends on the bosses that own the hit points (a dragon's hit
// box relays the hit to its dragon, a shield boss's weak point takes it itself).
class IHitPoint {
 public:
  virtual ~IHitPoint() = default;
  // One hit by the knight.
  virtual void PlayerHit() = 0;
};
