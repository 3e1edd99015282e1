#include "player/pcControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "player/camControl.h"
#include "player/PlayerStates.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"
#include "stage/stageMaker.h"

using namespace sky;

void pcControl::Awake() {
  BindMessage("PlayFootstep", [this] { PlayFootstep(); });
  BindMessage("kill", [this] { StartDeath(); });  // the input script's "kill", as a deadly contact
}

void pcControl::Start() {
  level_ = levelManager::instance;
  sound_ = soundManager::instance;
  stage_ = stageMaker::Instance;
  if (level_) {
    pauseToken_ = level_->_didPause.Add([this] { Pause(); });
    unpauseToken_ = level_->_didUnpause.Add([this] { Unpause(); });
  }
  if (Camera* cam = Camera::main()) {
    leftBounds = cam->ViewportToWorldPoint({0, 1, 0});
    rightBounds = cam->ViewportToWorldPoint({1, 1, 0});
  }
  scale = transform().localScale();
  SwapTravelDirection();
  if (trail) {
    trail->SetSortingLayer("pc");
    trail->SetEnabled(false);
  }
  if (thisRigidbody) thisGravityScale = thisRigidbody->gravityScale();
  respawnTransform = starterRespawnPoint;
  MakeFloorsOneSided();
}

void pcControl::OnDestroy() {
  if (level_) {
    level_->_didPause.Remove(pauseToken_);
    level_->_didUnpause.Remove(unpauseToken_);
  }
}

void pcControl::OnApplicationPause(bool pausing) {
  if (pausing && gameStarted && !dead && levelManager::instance && !levelManager::instance->paused)
    levelManager::instance->Pause();
}

void pcControl::Update() {
  if (paused) {
    if (dead) FallStop();
    BoundsReposition();
    return;
  }
  if (!dead) {
    if (donkeyCannoning) FreezePosition();
    else Move();
    RejudgeGround();
    if (gameStarted) GetInput();
  }
  if (dead) FallStop();
  BoundsReposition();
}

void pcControl::FallStop() {
  const float reference = respawnTransform ? respawnTransform->transform().position().y : 0.f;
  if (transform().position().y < reference - 2000 && thisRigidbody) {
    thisRigidbody->SetVelocity(zeroVector);
    thisRigidbody->SetGravityScale(0);
  }
}

void pcControl::Move() { transform().SetPosition(transform().position() + forwardVector * moveSpeed * Time::deltaTime()); }

void pcControl::FreezePosition() {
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
    if (trail && trail->enabled() && !togglingTrail) StartCoroutine(ToggleTrail());
    Vec3 p = transform().position();
    transform().SetPosition({newX, p.y, p.z});
  };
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

void pcControl::SwapTravelDirection() {
  isFacingRight = !isFacingRight;
  moveSpeed = -moveSpeed;
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
}

void pcControl::GetInput() {
  if (Input::touchCount() == 0) return;
  touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      touchMoved = false;
      inputRegistered = false;
      touchStart = touch.position;
      break;
    case TouchPhase::Moved: {
      if (donkeyCannoning) break;
      touchCurrent = touch.position;
      if (touchMoved || Vec2::Distance(touchStart, touchCurrent) <= kSwipeThreshold) break;
      touchMoved = true;
      inputRegistered = true;
      const Vec2 d = touchCurrent - touchStart;
      if (std::fabs(d.x) > std::fabs(d.y)) {
        if (touchCurrent.x > touchStart.x) {
          if (!isFacingRight || weightless) SwapTravelDirection();
        } else if (isFacingRight) {
          SwapTravelDirection();
        }
      }
      break;
    }
    case TouchPhase::Ended:
      if (!touchMoved && !inputRegistered) TapAction();
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
  }
}

void pcControl::TapAction() {
  if (donkeyCannoning) StartCoroutine("DonkeyCannonShot", DonkeyCannonShot());
  else if (weightless) WeightlessJump();
  else if (canJump) Jump();
  else if (RocketBoosting) return;
  else StartRocketBoost();
}

void pcControl::Jump() {
  PlayClip(SoundClip::jump, 0.35f);
  if (jumpParticle) jumpParticle->Emit(3);
  canJump = false;
  rejudgeGround_ = false;
  if (anim) anim->Play(playerStates::NewJump);
  if (thisRigidbody) thisRigidbody->AddForce(upVector * jumpForce);
}

void pcControl::WeightlessJump() {
  PlayClip(SoundClip::swim, 0.2f);
  if (thisRigidbody) thisRigidbody->AddForce(upVector * weightLessForce);
}

Collider2D* pcControl::GroundProbe() const {
  for (auto* probe : {&GroundCheckTransformRight, &GroundCheckTransformMiddle, &GroundCheckTransformLeft}) {
    if (!*probe) continue;
    RaycastHit2D hit = Physics2D::Raycast((*probe)->transform().position().xy(), {0, -1}, 0.25f);
    if (hit) return hit.collider;
  }
  return nullptr;
}

bool pcControl::GroundCheck() {
  Collider2D* found = GroundProbe();
  if (!found) return false;
  if (sound_) sound_->PlayLoudStep();
  return found->gameObject().CompareTag(Tags::Ground);
}

namespace {
// What else the knight can come to rest on and stand: a boss's weak point (its hand) and the
// solid parts of a boss without a tag of their own (its lowered shield). Blocks, traps and
// enemies have their own rules on a landing; a cracked stretch must be stomped through.
bool RestsOn(const Collider2D& c) {
  const GameObject& o = c.gameObject();
  return !c.isTrigger() && (o.CompareTag(Tags::BossHitPoint) || o.CompareTag(Tags::Untagged));
}
}  // namespace

void pcControl::RejudgeGround() {
  // Grounded is judged when a landing begins. After a landing on a floor that does not count
  // (a cracked stretch), running on onto ground begins no new landing, so the probes ask again
  // every frame until they find ground under the feet. Not while rising: a jump has left.
  // And a knight at rest on a boss's hand or shield stands on it: it can jump from there, as
  // from every surface it can stand on.
  if (canJump || weightless || donkeyCannoning || !thisRigidbody) return;
  const float vy = thisRigidbody->velocity().y;
  if (vy > 1) return;
  Collider2D* found = GroundProbe();
  if (!found) return;
  const bool ground = rejudgeGround_ && found->gameObject().CompareTag(Tags::Ground);
  const bool resting = std::fabs(vy) < kAtRest && RestsOn(*found);
  if (!ground && !resting) return;
  rejudgeGround_ = false;
  canJump = true;
  RocketBoosting = false;
  ButtStomping = false;
  if (anim) anim->Play(playerStates::NewRun);
}

void pcControl::Pause() {
  PlayClip(SoundClip::buttonClick, 0.5f);
  if (thisRigidbody) {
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
  if (poofParticle) {
    poofParticle->Emit(1);
    poofParticle->Stop();
  }
}

void pcControl::UpdateSkin(const std::vector<Sprite>& skinData) {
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
