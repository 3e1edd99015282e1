#pragma once
// SpikePlatform: a row of spikes that sinks and rises. From the first frame the row moves
// towards its target at 10 units a second; at each end it rests `pauseTime` seconds of real
// time, and its deadly collider is on exactly while the row stands up: switched on when the row
// reaches the top, off as soon as it starts to sink (the sinking row is below the floor's
// surface, out of a player's sight and reach from above). The first move is down. Runs on real time,
// so the game's pause does not hold it.
//
// A trap never springs on a knight it appears under or beside: when its floor is placed round
// the character (who climbs faster than the tower is built, or starts on it), a trap whose
// spikes reach the character, or that stands on the floor under the character's feet, starts
// sunk and harmless, and rises only after its first rest.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider2D.h"

class SpikePlatform : public sky::Component {
 public:
  bool directionSwitch = false;      // true: the next move is up
  sky::Ref<sky::GameObject> spikes;  // the moving row; without it nothing happens
  sky::Ref<sky::Collider2D> col;     // the deadly collider
  sky::Vec3 targetUpPos{0, 1.2f, 0}, targetDownPos{0, -1.2f, 0};  // local targets of the row
  float pauseTime = 2;               // rest at each end, seconds
  float timer = 2;                   // real time since start-up when the next move may start
  // The tell: the floor cracks over the sunk row (`glow` lit, `housing` shaking) from kLead
  // seconds before it rises until it stands up, so a knight sees the trap about to spring.
  sky::Ref<sky::GameObject> glow;     // set in the scene, may be empty
  sky::Ref<sky::GameObject> housing;  // set in the scene, may be empty
  static constexpr float kLead = 0.5f;
  // Whether the row is about to rise or rising.
  bool Springing() const;

  void Start() override;
  void Update() override;
  // One move step towards the top / the bottom.
  void Up();
  void Down();

 private:
  // Moves the row towards `target`; true once it has arrived.
  bool Step(sky::Vec3 target, bool goingUp);
  void Arrived(bool wentUp);
  // The row sunk, its collider off, the next move up after a rest.
  void StartSunk();
  // Whether the character is where the row would stand when up.
  bool CharacterOver() const;
  void ShowTell();
};
