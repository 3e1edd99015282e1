// Death and respawn: the knock-back and hand-over to game over, the respawn above the newest
// floor with its clearing of the spawn area, and the blinking invulnerability after it.
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Layers.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "player/camControl.h"
#include "player/pcControl.h"
#include "player/PlayerStates.h"
#include "run/levelManager.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
constexpr int kSpawnClearMask = LayerMask::Of(Layers::kHazards);  // cleared around a respawn point
constexpr float kPointRadius = 0.01f;     // a circle small enough to stand for the point
}

void pcControl::StartDeath(const GameObject* by) {
  if (!invunerable && !dead && gameStarted) killerId = by ? by->instanceId() : 0;
  StartCoroutine("Death", Death(false));
}

Coroutine pcControl::DieOnceVulnerable() {
  co_await WaitUntil([this] { return !invunerable; });
  StartDeath();
}

Coroutine pcControl::Death(bool /*deathtrigger*/) {
  // A death while dead (a kill zone, or the fist of a bash still swinging) does nothing: one
  // knock-back and one game over per death. Nor can the knight die behind the main menu,
  // before Play (enemies and hazards pass through it there, but not a kill zone or the `kill`
  // aid): there is no run to end, and the game-over panel would come up over the menu.
  if (invunerable || dead || !gameStarted) co_return;
  if (camScript) camScript->StartSpecialCamRock(x());
  if (thisCollider) thisCollider->SetEnabled(false);
  if (fistCollider) fistCollider->SetEnabled(false);
  PlayClip(SoundClip::death, 0.5f);
  dead = true;
  BurstHere(stompParticle, 5);
  if (thisRigidbody) {
    const Vec2 back = forwardVector2 * (isFacingRight ? -1000.f : 1000.f);
    thisRigidbody->AddForce(upVector * 2000 + back);
  }
  if (anim) anim->Play(playerStates::Death);
  co_await WaitForSeconds(1);

  if (thisRigidbody) thisRigidbody->SetGravityScale(thisGravityScale * 0.5f);
  if (weightless && respawnTransform)
    respawnTransform->transform().SetPosition(transform().position() + Vec3(0, 135, 0));
  if (respawnTransform && respawnPeg && stage_)
    respawnPeg->transform().SetPosition(stage_->respawnPoint);
  if (!respawned && respawnPeg) respawnPeg->SetActive(true);
  respawned = true;
  if (level_) level_->GameOver();
  co_await WaitForSeconds(2);

  if (dead && thisRigidbody) {
    thisRigidbody->SetGravityScale(0);
    thisRigidbody->SetVelocity(zeroVector);
  }
}

void pcControl::Respawn() { StartCoroutine("Respawn", RespawnSequence()); }

Coroutine pcControl::RespawnSequence() {
  const Vec3 point = stage_ ? stage_->respawnPoint : Vec3{0, 10, 0};
  if (respawnPeg) {
    respawnPeg->transform().SetPosition(point);
    respawnPeg->SetActive(true);
  }
  if (respawnTransform) respawnTransform->transform().SetPosition(point);
  if (thisCollider) thisCollider->SetEnabled(true);
  // A death inside a cannon must not leave the character pinned to it: leave the cannon.
  if (donkeyCannoning) {
    donkeyCannoning = false;
    ShowBody(true);
  }
  const Vec3 base = respawnTransform ? respawnTransform->transform().position() : point;
  transform().SetPosition(base + Vec3(0, 6.5f, 0));
  if (thisRigidbody) {
    thisRigidbody->SetMass(1);
    thisRigidbody->SetGravityScale(thisGravityScale);
  }
  ClearSpawnArea();
  co_await WaitForSeconds(0.1f);

  StartCoroutine("Invunerability", Invunerability(invulnerabilityTime));
  StartCoroutine("Blink", Blink(invulnerabilityTime));
  if (respawnPeg) {
    respawnPeg->transform().SetPosition(transform().position() + Vec3(0, 100, 0));
    respawnPeg->SetActive(false);
  }
  if (anim) anim->Play(playerStates::NewRun);
  const Vec3 base2 = respawnTransform ? respawnTransform->transform().position() : point;
  transform().SetPosition(base2 + Vec3(0, 5.5f, 0));
  BurstHere(stompParticle, 3);
  dead = false;
  if (thisRigidbody) thisRigidbody->SetGravityScale(thisGravityScale);
}

void pcControl::ClearSpawnArea() {
  if (!respawnTransform) return;
  const Vec2 at = respawnTransform->transform().position().xy();
  for (Collider2D* c : Physics2D::OverlapCircleAll(at, 10, kSpawnClearMask))
    if (!c->gameObject().CompareTag(Tags::Player)) Destroy(c->gameObject());
  // Our rays do not hit a shape they start inside, so a point already in water is asked
  // about directly: a respawn inside water keeps water mode.
  for (Collider2D* c : Physics2D::OverlapCircleAll(at, kPointRadius))
    if (c->gameObject().CompareTag(Tags::Weightless)) return;
  RaycastHit2D up = Physics2D::Raycast(at, {0, 1}, 2);
  if (!up || !up.collider->gameObject().CompareTag(Tags::Weightless)) RemoveWeightless();
}

Coroutine pcControl::Invunerability(float length) {
  invunerable = true;
  co_await WaitForSeconds(length);
  invunerable = false;
}

Coroutine pcControl::Blink(float length) {
  const double end = Time::realtimeSinceStartup() + length;
  while (Time::realtimeSinceStartup() < end) {
    if (thisBody) thisBody->SetActive(!thisBody->activeSelf());
    co_await WaitForSeconds(blinkSpeed);
  }
  ShowBody(true);
}

void pcControl::DontRespawn() {
  if (level_) level_->GameOver();
}

void pcControl::RePlay() {
  transform().SetPosition({0, 10, 0});
  if (camScript) {
    camScript->targetPos = {};
    camScript->transform().SetPosition({});
  }
  if (thisCollider) thisCollider->SetEnabled(true);
  if (thisRigidbody) {
    thisRigidbody->SetMass(1);
    thisRigidbody->SetGravityScale(thisGravityScale);
  }
  if (anim) anim->Play(playerStates::NewRun);
  dead = false;
}
