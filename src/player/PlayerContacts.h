#pragma once
// PlayerContacts: what the player character does when it touches the world, decided by the
// other collider's tag, and when it counts as grounded. Solid contacts: floors, enemies,
// hazards, blocks, weak points, coin bricks. Triggers: pass-through zones, kill zones, floor
// points, cannons, coins, water and the sweeper under the view.
namespace sky {
class Collider2D;
class Collision2D;
class GameObject;
}  // namespace sky
class pcControl;

class PlayerContacts {
 public:
  explicit PlayerContacts(pcControl& pc) : pc_(pc) {}

  void CollisionEnter(const sky::Collision2D& collision);
  void TriggerEnter(sky::Collider2D& other);
  void TriggerStay(sky::Collider2D& other);
  void TriggerExit(sky::Collider2D& other);

  // Whether the probes under the feet find ground (a loud step when they find anything).
  bool GroundCheck();
  // Asked every frame: after a landing that did not count as ground (a cracked stretch), the
  // character is grounded once it runs on onto ground; and one at rest on a boss's hand or
  // shield stands on it.
  void RejudgeGround();
  // The character left the ground by a jump: a landing decides again.
  void TookOff() { rejudgeGround_ = false; }

 private:
  static constexpr float kAtRest = 0.05f;  // vertical speed (units/s) of a knight lying on something

  void Land();
  sky::Collider2D* GroundProbe() const;
  void HitEnemy(sky::GameObject& touched, sky::Collider2D& collider);
  void HitBreakable(sky::GameObject& touched);
  void HitHitPoint(sky::GameObject& touched);

  pcControl& pc_;
  // The last landing was on a floor that does not count as ground: the character is grounded
  // as soon as it runs on onto ground, without a new landing.
  bool rejudgeGround_ = false;
};
