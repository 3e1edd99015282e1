#include "player/PlayerDeath.h"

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

void PlayerDeath::StartDeath(const GameObject* by) {
  if (!pc_.invunerable && !pc_.dead && pc_.gameStarted) pc_.killerId = by ? by->instanceId() : 0;
  pc_.StartCoroutine("Death", Death(false));
}

void PlayerDeath::DieOnceVulnerable() { pc_.StartCoroutine("FellOut", WaitForVulnerable()); }

Coroutine PlayerDeath::WaitForVulnerable() {
  co_await WaitUntil([this] { return !pc_.invunerable; });
  StartDeath();
}

Coroutine PlayerDeath::Death(bool /*deathtrigger*/) {
  // A death while dead (a kill zone, or the fist of a bash still swinging) does nothing: one
  // knock-back and one game over per death. Nor can the knight die behind the main menu,
  // before Play (enemies and hazards pass through it there, but not a kill zone or the `kill`
  // aid): there is no run to end, and the game-over panel would come up over the menu.
  if (pc_.invunerable || pc_.dead || !pc_.gameStarted) co_return;
  if (pc_.camScript) pc_.camScript->StartSpecialCamRock(pc_.x());
  if (pc_.thisCollider) pc_.thisCollider->SetEnabled(false);
  if (pc_.fistCollider) pc_.fistCollider->SetEnabled(false);
  pc_.PlayClip(SoundClip::death, 0.5f);
  pc_.dead = true;
  pcControl::BurstHere(pc_.stompParticle, 5);
  if (pc_.thisRigidbody) {
    const Vec2 back = pc_.forwardVector2 * (pc_.isFacingRight ? -1000.f : 1000.f);
    pc_.thisRigidbody->AddForce(pc_.upVector * 2000 + back);
  }
  if (pc_.anim) pc_.anim->Play(playerStates::Death);
  co_await WaitForSeconds(1);

  if (pc_.thisRigidbody) pc_.thisRigidbody->SetGravityScale(pc_.thisGravityScale * 0.5f);
  Ref<GameObject>& respawnTransform = pc_.respawnTransform;
  Ref<GameObject>& respawnPeg = pc_.respawnPeg;
  if (pc_.weightless && respawnTransform)
    respawnTransform->transform().SetPosition(pc_.transform().position() + Vec3(0, 135, 0));
  if (respawnTransform && respawnPeg && pc_.stage()) respawnPeg->transform().SetPosition(pc_.stage()->respawnPoint);
  if (!pc_.respawned && respawnPeg) respawnPeg->SetActive(true);
  pc_.respawned = true;
  if (pc_.level()) pc_.level()->GameOver();
  co_await WaitForSeconds(2);

  if (pc_.dead && pc_.thisRigidbody) {
    pc_.thisRigidbody->SetGravityScale(0);
    pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
  }
}

void PlayerDeath::Respawn() { pc_.StartCoroutine("Respawn", RespawnSequence()); }

Coroutine PlayerDeath::RespawnSequence() {
  const Vec3 point = pc_.stage() ? pc_.stage()->respawnPoint : Vec3{0, 10, 0};
  Ref<GameObject>& respawnTransform = pc_.respawnTransform;
  Ref<GameObject>& respawnPeg = pc_.respawnPeg;
  if (respawnPeg) {
    respawnPeg->transform().SetPosition(point);
    respawnPeg->SetActive(true);
  }
  if (respawnTransform) respawnTransform->transform().SetPosition(point);
  if (pc_.thisCollider) pc_.thisCollider->SetEnabled(true);
  // A death inside a cannon must not leave the character pinned to it: leave the cannon.
  if (pc_.donkeyCannoning) {
    pc_.donkeyCannoning = false;
    pc_.ShowBody(true);
  }
  const Vec3 base = respawnTransform ? respawnTransform->transform().position() : point;
  pc_.transform().SetPosition(base + Vec3(0, 6.5f, 0));
  if (pc_.thisRigidbody) {
    pc_.thisRigidbody->SetMass(1);
    pc_.thisRigidbody->SetGravityScale(pc_.thisGravityScale);
  }
  ClearSpawnArea();
  co_await WaitForSeconds(0.1f);

  pc_.StartCoroutine("Invunerability", Invunerability(pc_.invulnerabilityTime));
  pc_.StartCoroutine("Blink", Blink(pc_.invulnerabilityTime));
  if (respawnPeg) {
    respawnPeg->transform().SetPosition(pc_.transform().position() + Vec3(0, 100, 0));
    respawnPeg->SetActive(false);
  }
  if (pc_.anim) pc_.anim->Play(playerStates::NewRun);
  const Vec3 base2 = respawnTransform ? respawnTransform->transform().position() : point;
  pc_.transform().SetPosition(base2 + Vec3(0, 5.5f, 0));
  pcControl::BurstHere(pc_.stompParticle, 3);
  pc_.dead = false;
  if (pc_.thisRigidbody) pc_.thisRigidbody->SetGravityScale(pc_.thisGravityScale);
}

void PlayerDeath::ClearSpawnArea() {
  if (!pc_.respawnTransform) return;
  const Vec2 at = pc_.respawnTransform->transform().position().xy();
  for (Collider2D* c : Physics2D::OverlapCircleAll(at, 10, kSpawnClearMask))
    if (!c->gameObject().CompareTag(Tags::Player)) pcControl::Destroy(c->gameObject());
  // Our rays do not hit a shape they start inside, so a point already in water is asked
  // about directly: a respawn inside water keeps water mode.
  for (Collider2D* c : Physics2D::OverlapCircleAll(at, kPointRadius))
    if (c->gameObject().CompareTag(Tags::Weightless)) return;
  RaycastHit2D up = Physics2D::Raycast(at, {0, 1}, 2);
  if (!up || !up.collider->gameObject().CompareTag(Tags::Weightless)) pc_.moves().RemoveWeightless();
}

Coroutine PlayerDeath::Invunerability(float length) {
  pc_.invunerable = true;
  co_await WaitForSeconds(length);
  pc_.invunerable = false;
}

Coroutine PlayerDeath::Blink(float length) {
  const double end = Time::realtimeSinceStartup() + length;
  while (Time::realtimeSinceStartup() < end) {
    if (pc_.thisBody) pc_.thisBody->SetActive(!pc_.thisBody->activeSelf());
    co_await WaitForSeconds(pc_.blinkSpeed);
  }
  pc_.ShowBody(true);
}

void PlayerDeath::DontRespawn() {
  if (pc_.level()) pc_.level()->GameOver();
}

void PlayerDeath::RePlay() {
  pc_.transform().SetPosition({0, 10, 0});
  if (pc_.camScript) {
    pc_.camScript->targetPos = {};
    pc_.camScript->transform().SetPosition({});
  }
  if (pc_.thisCollider) pc_.thisCollider->SetEnabled(true);
  if (pc_.thisRigidbody) {
    pc_.thisRigidbody->SetMass(1);
    pc_.thisRigidbody->SetGravityScale(pc_.thisGravityScale);
  }
  if (pc_.anim) pc_.anim->Play(playerStates::NewRun);
  pc_.dead = false;
}
