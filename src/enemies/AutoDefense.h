#pragma once
// AutoDefense: the shield boss. A cannon that slides sideways after the player and, every 6 s
// of real time, drops a spiked ball or lets a foot soldier out, the two in turn (a ball first).
// Its weak points (BossHitPoint) each take one hit and go; after each hit its shield lowers
// for 2 s, and after the fourth it dies in a row of bursts and its body is removed, which opens
// the way up out of the boss floor.
//
// It wakes when the player first comes within 100 units, and stays awake; its first action
// comes in the frame it wakes, when its first action's time has passed. The run's pause
// stops the following and the actions; the sequences already running (the cannon's hold after an action, the shield's
// cycle, the death bursts) go on.
#include <vector>

#include "enemies/IBoss.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Vec3.h"
#include "platform/physics/BoxCollider2D.h"

class BossHitPoint;

class AutoDefense : public sky::Component, public IBoss {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void WriteState(sky::StateWriter& out) const override;

  // One hit: "crunch"; the death sequence on the last one, else the shield's cycle. Hits while
  // dying count again (each one that brings `hp` to 0 or less starts another death row).
  void TakeHit() override;
  // Slides the cannon's x towards the player's at `cannonMoveSpeed`, never past it.
  void FollowPC();

  int hp = 4;                                // hits still needed
  sky::Ref<sky::GameObject> target;          // the player (the object tagged "Player"), found on creation
  sky::Ref<sky::GameObject> cannon;          // set in the scene: the sliding cannon
  sky::Ref<sky::GameObject> cannonPoint;     // set in the scene: where balls and soldiers appear
  sky::Ref<sky::BoxCollider2D> collider2D;   // set in the scene: on only while the shield is down
  sky::Template spike;                       // set in the scene: the ball, with bossSpikeHazard
  sky::Template pikeMan;                     // set in the scene: the foot soldier
  sky::Vec3 targetPos;                       // the cannon's position being driven
  sky::Vec3 shieldTargetPos;                 // the shield's local position being driven
  float fixedYPos = 0;                       // nothing reads it
  float cannonMoveSpeed = 10;                // units per second
  bool dead = false;                         // the death sequence has started
  bool targetLocked = false;                 // the player came within kLockDistance once
  float actionInterval = 6;                  // seconds of real time between actions
  float currentInterval = 3;                 // real time of the next action
  bool spikedLast = false;                   // the last action dropped a ball
  sky::Ref<sky::GameObject> shield;          // set in the scene: local y 0 raised, kShieldDown lowered
  sky::Ref<sky::GameObject> boss;            // set in the scene: the body, removed when the boss dies
  bool pause = false;                        // the cannon holds still after an action
  std::vector<sky::Ref<BossHitPoint>> hitPoints;        // set in the scene: the weak points
  std::vector<sky::Ref<sky::GameObject>> deathPoints;   // set in the scene: where it bursts, in order
  sky::Ref<sky::ParticleSystem> deathParticle;          // set in the scene: the burst

  static constexpr float kLockDistance = 100;
  static constexpr float kShieldDown = -8.5f, kShieldUp = 0;
  static constexpr float kShieldSpeed = 20;      // units per second, both ways
  static constexpr float kShieldTime = 2;        // seconds from a hit to the shield rising
  static constexpr float kHoldAfterAction = 1.5f;

 private:
  bool CheckTargetDistance() const;
  void TakeAction();
  sky::Coroutine Pause();
  sky::Coroutine Shield();
  sky::Coroutine DropShield();
  sky::Coroutine RaiseShield();
  sky::Coroutine Death();
  float ShieldY() const;
  void SetShieldY(float y);
};
