#pragma once
// pcControl: the player character. It never stops running: its horizontal motion is a direct
// change of position every frame, its vertical motion belongs to the physics body. A tap
// jumps on the ground, fires one rocket boost in the air, swims a stroke in water and fires
// the character out of a cannon; a sideways swipe turns it round; the action button can also
// start a butt stomp.
//
// It is the component the scene knows, and holds the character's configuration and state (the
// fields the scene wires, the tests set and the state dump writes). Its behaviour is in parts
// it owns and delegates to, each in its own file:
//   pcControl           creation, the per-frame loop, running, wrapping, pause, skins
//   sky::TouchGestures  the first finger's touches read as taps and swipes (platform/input)
//   PlayerMoves         the move rules: jump, boost, stomp, bash, cannon, water, pass-through
//   PlayerContacts      what each tag does on contact, and when the character is grounded
//   PlayerDeath         death, respawn, invulnerability and blinking
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/input/TouchGestures.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerContacts.h"
#include "player/PlayerDeath.h"
#include "player/PlayerMoves.h"
#include "presentation/SoundClip.h"

class camControl;
class levelManager;
class soundManager;
class stageMaker;

class pcControl : public sky::Component {
 public:
  // --- Tuning ---
  float moveSpeed = -30;
  float jumpForce = 3850;
  float weightLessForce = 44050;
  float boostForce = 5350;
  float stompForce = 4850;
  float maxGravity = 15;
  float actionThreshold = 40;
  float thisGravityScale = 15;
  float blinkSpeed = 0.05f;
  float invulnerabilityTime = 5;
  sky::Vec3 leftBounds;
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;
  sky::Vec3 scale{1, 1, 1};
  sky::Vec3 forwardVector{1, 0, 0};

  // --- Scene references ---
  sky::Ref<sky::Animator> anim;
  sky::Ref<sky::Rigidbody2D> thisRigidbody;
  sky::Ref<sky::GameObject> thisBody;

  // --- Move flags ---
  bool canJump = true;
  bool RocketBoosting = false;
  bool ButtStomping = false;
  bool ShoulderBashing = false;
  bool toggling = false;
  bool donkeyCannoning = false;
  bool weightless = false;
  bool isFacingRight = false;
  sky::Ref<sky::BoxCollider2D> oneWayPlatform;

  sky::Vec2 zeroVector{0, 0};
  sky::Vec2 upVector{0, 1};
  sky::Vec2 forwardVector2{1, 0};
  sky::Vec2 bashForce{1550, 1200};
  sky::Vec2 pauseVelocity{0, 0};
  bool paused = false;
  sky::Ref<camControl> camScript;
  bool dead = false;
  // The instance id of what started the last death (a deadly collider's object; 0 for the
  // development aid's "kill"). For the agent line and the tests that check every death.
  long killerId = 0;
  bool gameStarted = false;
  sky::Ref<sky::TrailRenderer> trail;
  sky::Ref<sky::ParticleSystem> rocketParticle, stompParticle, breakParticle, poofParticle, jumpParticle,
      pickupCoinParticle;
  bool togglingTrail = false;
  sky::Ref<sky::GameObject> cannon;
  sky::Ref<sky::Collider2D> cannonCollider;

  // --- Body parts a skin dresses ---
  sky::Ref<sky::SpriteRenderer> hat, body, armsL, armsR, handsL, handsR, legsL, legsR;
  sky::Ref<sky::BoxCollider2D> fistCollider;

  // --- Death and respawn ---
  sky::Ref<sky::GameObject> respawnTransform;
  bool respawned = false;
  sky::Ref<sky::GameObject> respawnPeg;
  sky::Ref<sky::GameObject> starterRespawnPoint;
  sky::Ref<sky::BoxCollider2D> thisCollider;
  sky::Ref<sky::GameObject> GroundCheckTransformRight, GroundCheckTransformLeft, GroundCheckTransformMiddle;
  bool invunerable = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Held in the middle of a run (background, lost focus), the run pauses, so the player
  // comes back to the pause menu instead of straight into play.
  void OnApplicationPause(bool pausing) override;
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;
  void OnTriggerEnter2D(sky::Collider2D& other) override;
  void OnTriggerStay2D(sky::Collider2D& other) override;
  void OnTriggerExit2D(sky::Collider2D& other) override;

  void Pause();
  void Unpause();
  // Dresses the body parts from a skin's sprites: 0 body, 1 hat, 2 arm, 3 hand, 4 leg.
  void UpdateSkin(const std::vector<sky::Sprite>& skinData);
  void PlayFootstep();
  void SwapTravelDirection();
  void EndRocketBoost() {}
  void ActionButton();
  void ShoulderBashButton();
  void Respawn();
  void DontRespawn();
  void RePlay();
  sky::Coroutine Invunerability(float length);
  sky::Coroutine Blink(float length);
  bool GroundCheck();
  void RemoveWeightless();

  void WriteState(sky::StateWriter& out) const override;

  // --- For its parts (PlayerMoves, PlayerContacts, PlayerDeath) ---
  PlayerMoves& moves() { return moves_; }
  PlayerContacts& contacts() { return contacts_; }
  PlayerDeath& death() { return death_; }
  sky::Ref<levelManager>& level() { return level_; }
  sky::Ref<stageMaker>& stage() { return stage_; }
  // Plays an effect through the sound manager, when there is one.
  void PlayClip(SoundClip clip, float volume);
  void PlayLoudStep();
  void SetTrail(bool on);
  void ShowBody(bool shown);
  float x() const;
  // Emits `count` particles of `system` at `at` (or where it is), then stops it.
  static void Burst(const sky::Ref<sky::ParticleSystem>& system, int count, sky::Vec3 at);
  static void BurstHere(const sky::Ref<sky::ParticleSystem>& system, int count);

 private:
  void Move();
  void FreezePosition();
  void BoundsReposition();
  void FallStop();
  void GetInput();
  sky::Coroutine ToggleTrail();

  sky::TouchGestures gestures_;
  PlayerMoves moves_{*this};
  PlayerContacts contacts_{*this};
  PlayerDeath death_{*this};
  sky::Event<>::Token pauseToken_ = 0, unpauseToken_ = 0;
  // The managers this character calls, found once at its start.
  sky::Ref<levelManager> level_;
  sky::Ref<soundManager> sound_;
  sky::Ref<stageMaker> stage_;
};
