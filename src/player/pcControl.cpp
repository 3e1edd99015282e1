/*
 * Runs the knight's frame and passes taps, contacts and death on to the parts it owns. Start must
 * have found the managers and the view's edges before the first Update, which moves the knight or
 * holds it in its cannon, has the ground judged again, reads the finger and finally wraps the
 * position. The parts work on the public fields here, so a flag such as donkeyCannoning set by a
 * move changes how Update, GetInput and Unpause behave.
 */
#include "player/pcControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Camera.h"
#include "player/camControl.h"
#include "player/PlayerStates.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"
#include "stage/stageMaker.h"

using namespace sky;

void pcControl::Awake() {
  BindMessage("PlayFootstep", [this] { PlayFootstep(); });
  BindMessage("kill", [this] { death_.StartDeath(); });  // the input script's "kill", as a deadly contact
}

void pcControl::Start() {
  level_ = levelManager::instance;
  sound_ = soundManager::instance;
  stage_ = stageMaker::Instance;
  if (level_) {
    // The callbacks capture this, so the tokens are kept for OnDestroy to remove them; a callback
    // left behind would call into a destroyed component.
    pauseToken_ = level_->_didPause.Add([this] { Pause(); });
    unpauseToken_ = level_->_didUnpause.Add([this] { Unpause(); });
  }
  if (Camera* cam = Camera::main()) {
    // Only the x of these two corners is used, as the wrap limits. They are taken once, so a later
    // change of the view's width does not move them.
    leftBounds = cam->ViewportToWorldPoint({0, 1, 0});
    rightBounds = cam->ViewportToWorldPoint({1, 1, 0});
  }
  scale = transform().localScale();
  // The defaults describe a knight facing left: this first swap turns moveSpeed from -30 to 30,
  // sets isFacingRight and mirrors the scale.
  SwapTravelDirection();
  if (trail) {
    trail->SetSortingLayer("pc");
    trail->SetEnabled(false);
  }
  if (thisRigidbody) thisGravityScale = thisRigidbody->gravityScale();
  respawnTransform = starterRespawnPoint;
  moves_.MakeFloorsOneSided();
}

void pcControl::OnDestroy() {
  if (level_) {
    level_->_didPause.Remove(pauseToken_);
    level_->_didUnpause.Remove(unpauseToken_);
  }
}

void pcControl::OnApplicationPause(bool pausing) {
  // The pause goes through the level instead of this component's own Pause, and is skipped before
  // the game starts, after death or when already paused.
  if (pausing && gameStarted && !dead && level_ && !level_->paused) level_->Pause();
}

void pcControl::Update() {
  if (paused) {
    // A dead knight may still be falling while the game is paused, so the fall limit is checked
    // here as well.
    if (dead) FallStop();
    BoundsReposition();
    return;
  }
  if (!dead) {
    if (donkeyCannoning) FreezePosition();
    else Move();
    // Judged after the move, so the check sees this frame's position, and before the input, so a
    // tap acts on the fresh result.
    contacts_.RejudgeGround();
    if (gameStarted) GetInput();
  }
  if (dead) FallStop();
  BoundsReposition();
}

void pcControl::FallStop() {
  const float reference = respawnTransform ? respawnTransform->transform().position().y : 0.f;
  // Ends an endless fall: with the respawn point at 50 the body is stopped below -1950. Without a
  // respawn point the limit is -2000.
  if (transform().position().y < reference - 2000 && thisRigidbody) {
    thisRigidbody->SetVelocity(zeroVector);
    thisRigidbody->SetGravityScale(0);
  }
}

// The sign of moveSpeed carries the direction; at 30 units a second a frame of 1/60 s moves the
// knight 0.5 units. The body's velocity is not touched.
void pcControl::Move() { transform().SetPosition(transform().position() + forwardVector * moveSpeed * Time::deltaTime()); }

void pcControl::FreezePosition() {
  // The position is copied each frame, so a cannon that moves carries the knight with it.
  if (cannon && cannon->activeInHierarchy()) {
    transform().SetPosition(cannon->transform().position());
    return;
  }
  // The cannon went (with its floor) while the knight sat in it: the knight drops out where
  // it was, seen again, and falls, instead of hanging there hidden until a tap.
  donkeyCannoning = false;
  ShowBody(true);
  if (thisRigidbody) thisRigidbody->SetGravityScale(maxGravity);
}

void pcControl::BoundsReposition() {
  auto wrapTo = [&](float newX) {
    // The trail is hidden during the jump across the view, or it would draw a streak from side to
    // side. A trail that is already off is left off, and togglingTrail keeps a second wrap from
    // starting another timer.
    if (trail && trail->enabled() && !togglingTrail) StartCoroutine(ToggleTrail());
    Vec3 p = transform().position();
    transform().SetPosition({newX, p.y, p.z});
  };
  // The knight lands exactly on the opposite limit, and the comparisons are strict, so it is not
  // sent straight back. With edges at -20 and 20 and an ease of 1.5, passing 21.5 puts it at
  // -21.5, which is not below -21.5.
  if (transform().position().x > rightBounds.x + boundsEase) wrapTo(leftBounds.x - boundsEase);
  if (transform().position().x < leftBounds.x - boundsEase) wrapTo(rightBounds.x + boundsEase);
}

Coroutine pcControl::ToggleTrail() {
  togglingTrail = true;
  if (trail) trail->SetEnabled(false);
  co_await WaitForSeconds(0.4f);
  if (trail) trail->SetEnabled(true);
  togglingTrail = false;
}

// Flag, speed and mirrored scale change together; setting one of them alone would make the knight
// run backwards or break the swipe checks.
void pcControl::SwapTravelDirection() {
  isFacingRight = !isFacingRight;
  moveSpeed = -moveSpeed;
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
}

void pcControl::GetInput() {
  if (Input::touchCount() == 0) return;
  // A knight in a cannon does not read drags: their release fires it as a tap.
  switch (gestures_.Read(Input::GetTouch(0), !donkeyCannoning)) {
    case Gesture::Tap: moves_.Tap(); break;
    case Gesture::SwipeRight:
      if (!isFacingRight || weightless) SwapTravelDirection();
      break;
    case Gesture::SwipeLeft:
      if (isFacingRight) SwapTravelDirection();
      break;
    case Gesture::SwipeUpOrDown:
    case Gesture::None: break;
  }
}

// --- What the scene's buttons, the run manager and the tests call, kept on the component ---
void pcControl::ActionButton() { moves_.ActionButton(); }
void pcControl::ShoulderBashButton() { moves_.ShoulderBashButton(); }
void pcControl::RemoveWeightless() { moves_.RemoveWeightless(); }
bool pcControl::GroundCheck() { return contacts_.GroundCheck(); }
void pcControl::Respawn() { death_.Respawn(); }
void pcControl::DontRespawn() { death_.DontRespawn(); }
void pcControl::RePlay() { death_.RePlay(); }
Coroutine pcControl::Invunerability(float length) { return death_.Invunerability(length); }
Coroutine pcControl::Blink(float length) { return death_.Blink(length); }
void pcControl::OnCollisionEnter2D(const Collision2D& collision) { contacts_.CollisionEnter(collision); }
void pcControl::OnTriggerEnter2D(Collider2D& other) { contacts_.TriggerEnter(other); }
void pcControl::OnTriggerStay2D(Collider2D& other) { contacts_.TriggerStay(other); }
void pcControl::OnTriggerExit2D(Collider2D& other) { contacts_.TriggerExit(other); }

void pcControl::Pause() {
  PlayClip(SoundClip::buttonClick, 0.5f);
  if (thisRigidbody) {
    // The velocity has to be saved before it is zeroed, since Unpause gives it back so that a jump
    // goes on where it stopped.
    pauseVelocity = thisRigidbody->velocity();
    thisRigidbody->SetVelocity(zeroVector);
    thisRigidbody->SetGravityScale(0);
  }
  paused = true;
}

void pcControl::Unpause() {
  if (thisRigidbody) {
    thisRigidbody->SetVelocity(pauseVelocity);
    // A character in a cannon keeps the cannon's zero gravity, or it would drop out of it.
    thisRigidbody->SetGravityScale(donkeyCannoning ? 0 : maxGravity);
  }
  paused = false;
}

void pcControl::PlayFootstep() {
  if (sound_) sound_->PlayStep();
  BurstHere(poofParticle, 1);
}

void pcControl::UpdateSkin(const std::vector<Sprite>& skinData) {
  // A skin with fewer than five sprites changes nothing, so the knight is not left half dressed.
  if (skinData.size() < 5) return;
  // Every skin is drawn to the knight's measures: each part keeps the pivot its rig gave it.
  auto dress = [](Ref<SpriteRenderer>& r, const Sprite& s) {
    if (!r) return;
    const Vec2 pivot = r->sprite.pivot;
    r->sprite = s;
    r->sprite.pivot = pivot;
  };
  dress(body, skinData[0]);
  dress(hat, skinData[1]);
  dress(armsL, skinData[2]);
  dress(armsR, skinData[2]);
  dress(handsL, skinData[3]);
  dress(handsR, skinData[3]);
  dress(legsL, skinData[4]);
  dress(legsR, skinData[4]);
}

void pcControl::PlayLoudStep() {
  if (sound_) sound_->PlayLoudStep();
}

void pcControl::Burst(const Ref<ParticleSystem>& system, int count, Vec3 at) {
  if (!system) return;
  // The system stays where it was put, so a later BurstHere on it emits from there unless
  // something else moves it.
  system->transform().SetPosition(at);
  BurstHere(system, count);
}

void pcControl::BurstHere(const Ref<ParticleSystem>& system, int count) {
  if (!system) return;
  system->Emit(count);
  system->Stop();
}

float pcControl::x() const { return transform().position().x; }

void pcControl::SetTrail(bool on) {
  if (trail) trail->SetEnabled(on);
}

void pcControl::ShowBody(bool shown) {
  if (thisBody) thisBody->SetActive(shown);
}

void pcControl::WriteState(StateWriter& out) const {
  out.Field("moveSpeed", moveSpeed);
  out.Field("jumpForce", jumpForce);
  out.Field("canJump", canJump);
  out.Field("RocketBoosting", RocketBoosting);
  out.Field("ButtStomping", ButtStomping);
  out.Field("ShoulderBashing", ShoulderBashing);
  out.Field("toggling", toggling);
  out.Field("donkeyCannoning", donkeyCannoning);
  out.Field("weightless", weightless);
  out.Field("isFacingRight", isFacingRight);
  out.Field("paused", paused);
  out.Field("dead", dead);
  out.Field("gameStarted", gameStarted);
  out.Field("invunerable", invunerable);
  out.Field("respawned", respawned);
  out.Field("thisGravityScale", thisGravityScale);
  out.Field("position", transform().position());
  // Body and animator fields are written only when those references are set, so a dump can lack
  // them.
  if (thisRigidbody) {
    out.Field("velocity", thisRigidbody->velocity());
    out.Field("gravityScale", thisRigidbody->gravityScale());
    out.Field("mass", thisRigidbody->mass());
  }
  if (anim) out.Field("animState", anim->currentStateName());
}

void pcControl::PlayClip(SoundClip clip, float volume) {
  if (sound_) sound_->PlayClip(clip, volume);
}
