#pragma once
// DragonBoss: the boss that waits over a boss floor. Its head and hands follow the player
// sideways, its mouth turns to aim, and it breathes volleys of 2 to 5 fireballs (DragonBreath)
// with a rest of 3 s between them (1.5 s before the first). The player hurts it by touching
// its hit boxes (each with a HitBoxRelay); it needs half a hit per floor of the climb (6 on a
// tower without floors). It dies in a row of bursts, and when the head's death clip has played
// it hides its body, showers twenty coins and shows the exit platforms.
//
// It waits until its search (every 1 s, within 65 units of the head) finds the player, or
// until the first hit. The run's pause stops the per-frame step and the fireballs, not the
// running sequences (a volley, the bursts, the shower); volleys are timed in real time.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RepeatingCall.h"
#include "platform/core/Template.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"

class DragonBoss : public sky::Component {
 public:
  DragonBoss();
  void Awake() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  // One hit (only through a HitBoxRelay). Nothing once the death sequence has started.
  void TakeDamage();
  // Hides the body and showers the coins, once; the exit platforms show when the last coin is
  // out. The head's death clip calls it (the message "StartShowerCoins") when it has played.
  void StartShowerCoins();
  // Moves the head's goal towards the player's x and the rest height, at `_moveSpeed`.
  void FollowPC();

  float travelDirection = 7, fastTravelDirection = 16;  // nothing reads them
  sky::Vec3 leftBounds, rightBounds;                     // nothing reads them
  sky::Vec3 targetPos;            // goal of HeadAnchor
  sky::Vec3 handsTargetPos;       // goal of HandsAnchor
  float fixedYPos = 0;            // the height head and hands always return to
  float boundsEase = 1.5f;        // nothing reads it
  sky::Ref<sky::Collider2D> hit;  // the player's collider the search found
  bool hasTarget = false;         // the fight is on
  sky::Ref<sky::GameObject> target;         // the player
  sky::Ref<sky::Animator> anim;             // set in the scene: the head ("shoot", "getHit", "death")
  sky::Ref<sky::Animator> hanimator;        // set in the scene: the hands ("moveLeft", "moveRight", "die")
  sky::Template bulletPref;                 // set in the scene: the fireball, with DragonBreath
  float shotCooldown = 3;                   // real time before which no volley starts
  float shotDelay = 3;                      // rest between volleys
  sky::Ref<sky::GameObject> shotPoint;      // set in the scene: the mouth; turns with aimPivot
  sky::Ref<sky::GameObject> aimPivot;       // set in the scene: the part that turns to aim
  sky::Ref<sky::GameObject> HeadAnchor;     // set in the scene
  sky::Ref<sky::GameObject> HandsAnchor;    // set in the scene
  float angle = 0;                          // aim angle about z, degrees
  sky::Vec3 dir;                            // from the dragon to the player
  bool dead = false;                        // the death sequence has started
  std::vector<sky::Ref<sky::GameObject>> deathPoints;  // set in the scene: where it bursts, in order
  sky::Ref<sky::ParticleSystem> deathParticle;         // set in the scene: the mouth's fire and the bursts
  sky::Ref<sky::GameObject> boss;           // set in the scene: the body, hidden when the shower starts
  bool shooting = false;                    // a volley is running
  float _moveSpeed = 7;                     // head and hands, units per second
  float _rotateSpeed = 2;                   // nothing reads it
  float _hitPoints = 0;                     // hits still needed
  sky::Ref<sky::Image> _hPbar;              // set in the scene: the health bar's fill
  float _damagePercent = 0;                 // bar fraction per hit point
  bool _handsMovingLeft = false, _handsMovingRight = false;  // the hands trigger sent last
  sky::Ref<sky::GameObject> exitPlatforms;  // set in the scene: hidden until the shower ends
  sky::Template BounceCoin;                 // set in the scene: one coin of the shower
  bool getHitInterupt = false;              // a hit landed while a volley was running
  sky::Ref<sky::GameObject> coinFountainPos;  // set in the scene: where shower coins appear

  static constexpr float kSearchRadius = 65, kSearchDelay = 0.1f, kSearchPeriod = 1;
  static constexpr float kAimDepth = 10;         // the player must be this far below the pivot to be aimed at
  static constexpr float kAimTurnRate = 5;
  static constexpr float kRecoil = 5;            // how far a hit throws the head up
  static constexpr float kFallbackHitPoints = 6;
  static constexpr int kShowerCoins = 20;
  static constexpr float kCoinGap = 0.1f;
  static constexpr float kCoinPushUp = 1800;
  static constexpr int kCoinPushMinX = -500, kCoinPushMaxX = 500;  // the upper end excluded

 private:
  void RaycastForTarget();
  void UpdateHpBar();
  void AimAtTarget();
  void HandsTrackHead();
  void FireBall();
  void BeginFight(sky::GameObject* player);
  sky::Coroutine Shoot();
  sky::Coroutine Death();
  sky::Coroutine Shower();

  sky::RepeatingCall search_;
  bool showerStarted_ = false;
};
