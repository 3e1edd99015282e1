#include "player/PlayerMoves.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/physics/Physics2D.h"
#include "player/camControl.h"
#include "player/pcControl.h"
#include "player/PlayerStates.h"

using namespace sky;

namespace {
// How far under a pass-through floor's top the feet may be and still be held (a landing sinks
// in a little before the contact pushes back), and the upward speed, relative to the floor,
// up to which the character counts as not rising.
constexpr float kLandingDepth = 0.5f;
constexpr float kStillSpeed = 1.f;

// A floor that can be jumped through from below: it carries a pass-through zone.
bool IsPassThroughFloor(const Collider2D& floor) {
  for (const Transform* child : floor.transform().children())
    if (child->gameObject().CompareTag(Tags::OneWayTrigger)) return true;
  return false;
}

// The body's rule: a pass-through floor holds it only when its feet are on or over the top
// and it is not rising away, so it passes from below at any speed and lands from above.
bool FloorHoldsBody(const PreSolveContact2D& c) {
  if (!c.other || !IsPassThroughFloor(*c.other)) return true;
  const float top = c.otherBounds.y + c.otherBounds.h;
  return c.ownVelocity.y - c.otherVelocity.y <= kStillSpeed && c.ownBounds.y >= top - kLandingDepth;
}

// The fist sits above the feet: it never meets a pass-through floor.
bool FloorHoldsFist(const PreSolveContact2D& c) { return !c.other || !IsPassThroughFloor(*c.other); }

// What kills on touch: an enemy or a hazard.
bool IsDeadly(const Collider2D& other) {
  const GameObject& o = other.gameObject();
  return o.CompareTag(Tags::Enemy) || o.CompareTag(Tags::Hazard);
}
}  // namespace

void PlayerMoves::Tap() {
  if (pc_.donkeyCannoning) FireDonkeyCannon();
  else if (pc_.weightless) WeightlessJump();
  else if (pc_.canJump) Jump();
  else if (pc_.RocketBoosting) return;
  else StartRocketBoost();
}

void PlayerMoves::ActionButton() {
  if (!pc_.gameStarted || pc_.dead || pc_.paused) return;
  if (pc_.donkeyCannoning) FireDonkeyCannon();
  else if (pc_.weightless) WeightlessJump();
  else if (pc_.canJump) Jump();
  else if (pc_.thisRigidbody && pc_.thisRigidbody->velocity().y > pc_.actionThreshold) {
    if (!pc_.RocketBoosting) StartRocketBoost();
  } else if (!pc_.ButtStomping) {
    pc_.StartCoroutine("ButtStomp", ButtStomp());
  }
}

void PlayerMoves::ShoulderBashButton() {
  if (!pc_.gameStarted || pc_.dead || pc_.paused || pc_.donkeyCannoning || pc_.weightless || pc_.ShoulderBashing)
    return;
  pc_.StartCoroutine("ShoulderBash", ShoulderBash());
}

void PlayerMoves::Jump() {
  pc_.PlayClip(SoundClip::jump, 0.35f);
  if (pc_.jumpParticle) pc_.jumpParticle->Emit(3);
  pc_.canJump = false;
  pc_.contacts().TookOff();
  if (pc_.anim) pc_.anim->Play(playerStates::NewJump);
  if (pc_.thisRigidbody) pc_.thisRigidbody->AddForce(pc_.upVector * pc_.jumpForce);
}

void PlayerMoves::WeightlessJump() {
  pc_.PlayClip(SoundClip::swim, 0.2f);
  if (pc_.thisRigidbody) pc_.thisRigidbody->AddForce(pc_.upVector * pc_.weightLessForce);
}

void PlayerMoves::StartRocketBoost() {
  pc_.RocketBoosting = true;
  pc_.StartCoroutine("RocketBoost", RocketBoost());
}

Coroutine PlayerMoves::RocketBoost() {
  Rigidbody2D* body = pc_.thisRigidbody.get();
  if (body) body->SetVelocity(pc_.zeroVector);
  pc_.PlayClip(SoundClip::rocket, 0.2f);
  if (pc_.camScript) pc_.camScript->Reset();
  pc_.SetTrail(true);
  if (pc_.anim) pc_.anim->Play(playerStates::DoubleJump);
  if (pc_.rocketParticle) pc_.rocketParticle->Play();
  if (body) body->AddForce(pc_.upVector * pc_.boostForce);
  co_await WaitForSeconds(1);
  pc_.SetTrail(false);
  if (pc_.rocketParticle) pc_.rocketParticle->Stop();
}

Coroutine PlayerMoves::ButtStomp() {
  pc_.PlayClip(SoundClip::whoosh, 0.5f);
  if (pc_.anim) pc_.anim->Play(playerStates::ButtStomp);
  pc_.ButtStomping = true;
  pc_.SetTrail(true);
  if (pc_.thisRigidbody) {
    pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
    pc_.thisRigidbody->SetGravityScale(pc_.maxGravity / 2.5f);
  }
  co_await WaitForSeconds(0.25f);
  if (pc_.thisRigidbody) {
    pc_.thisRigidbody->SetGravityScale(pc_.maxGravity);
    pc_.thisRigidbody->AddForce(-pc_.upVector * pc_.stompForce);
  }
  co_await WaitForSeconds(0.35f);
  pc_.SetTrail(false);
}

Coroutine PlayerMoves::ShoulderBash() {
  pc_.PlayClip(SoundClip::whoosh, 0.5f);
  pc_.ShoulderBashing = true;
  if (pc_.fistCollider) pc_.fistCollider->SetEnabled(true);
  pc_.SetTrail(true);
  if (pc_.anim) pc_.anim->Play(playerStates::ShoulderBash);
  pcControl::BurstHere(pc_.poofParticle, 3);
  if (pc_.thisRigidbody) {
    pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
    pc_.thisRigidbody->AddForce({pc_.isFacingRight ? pc_.bashForce.x : -pc_.bashForce.x, pc_.bashForce.y});
  }
  co_await WaitForSeconds(1);
  if (pc_.fistCollider) pc_.fistCollider->SetEnabled(false);
  pc_.SetTrail(false);
  pc_.ShoulderBashing = false;
}

void PlayerMoves::EnterDonkeyCannon() {
  pc_.PlayClip(SoundClip::enterCannon, 0.5f);
  pc_.donkeyCannoning = true;
  if (pc_.thisRigidbody) {
    pc_.thisRigidbody->SetGravityScale(0);
    pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
  }
  pc_.ShowBody(false);
  if (pc_.cannon) pc_.transform().SetPosition(pc_.cannon->transform().position());
  if (pc_.anim) pc_.anim->Play(playerStates::NewJump);
}

void PlayerMoves::FireDonkeyCannon() { pc_.StartCoroutine("DonkeyCannonShot", DonkeyCannonShot()); }

Coroutine PlayerMoves::DonkeyCannonShot() {
  if (pc_.camScript) pc_.camScript->StartSpecialCamRock(pc_.x());
  pc_.PlayClip(SoundClip::cannon, 0.5f);
  pc_.donkeyCannoning = false;
  if (pc_.rocketParticle) pc_.rocketParticle->Play();
  pc_.ShowBody(true);
  pc_.RocketBoosting = true;
  Ref<Collider2D> shotFrom = pc_.cannonCollider;
  if (shotFrom) shotFrom->SetEnabled(false);
  if (pc_.thisRigidbody) {
    const Vec3 axis = pc_.cannon ? pc_.cannon->transform().rotation() * Vec3(1, 0, 0) : Vec3(0, 1, 0);
    pc_.thisRigidbody->AddForce(axis.xy() * (pc_.boostForce * 1.5f));
    pc_.thisRigidbody->SetGravityScale(pc_.maxGravity);
  }
  co_await WaitForSeconds(0.3f);
  if (shotFrom) shotFrom->SetEnabled(true);
  co_await WaitForSeconds(1.7f);
  if (pc_.rocketParticle) pc_.rocketParticle->Stop();
  pc_.RocketBoosting = false;
  if (pc_.anim) pc_.anim->Play(playerStates::DoubleJump);
}

void PlayerMoves::WaterEnter() {
  Rigidbody2D* body = pc_.thisRigidbody.get();
  if (!body) return;
  body->SetVelocity(pc_.zeroVector);
  body->AddForce(pc_.upVector * pc_.weightLessForce);
  body->AddForce(pc_.upVector * pc_.weightLessForce);
  if (!pc_.weightless) BecomeWeightless(0.4f);
}

void PlayerMoves::WaterStay() {
  if (!pc_.weightless && pc_.thisRigidbody) BecomeWeightless(0.3f);
  if (!pc_.dead && pc_.anim && !pc_.anim->IsInState(playerStates::Swim)) pc_.anim->Play(playerStates::Swim);
}

void PlayerMoves::BecomeWeightless(float animationSpeed) {
  // Heavy and floaty: every force is 55 times weaker, gravity a fifth of what it was.
  pc_.weightless = true;
  pc_.thisRigidbody->SetGravityScale(pc_.thisRigidbody->gravityScale() * 0.2f);
  pc_.thisRigidbody->SetMass(55);
  if (pc_.anim) {
    pc_.anim->Play(playerStates::Swim);
    pc_.anim->speed = animationSpeed;
  }
}

void PlayerMoves::RemoveWeightless() {
  pc_.weightless = false;
  if (Rigidbody2D* body = pc_.thisRigidbody.get()) {
    body->SetGravityScale(pc_.thisGravityScale);
    body->SetMass(1);
    body->SetVelocity(body->velocity() * 0.5f);
  }
  if (pc_.anim) pc_.anim->speed = 1;
}

void PlayerMoves::MakeFloorsOneSided() {
  // Behind the main menu, before Play, enemies and hazards pass through the running knight: an
  // imp bobbing down from the floor above would otherwise press it through the ground.
  if (pc_.thisCollider)
    Physics2D::SetPreSolve(*pc_.thisCollider, [self = Ref<pcControl>(&pc_)](const PreSolveContact2D& c) {
      if (self && !self->gameStarted && c.other && IsDeadly(*c.other)) return false;
      return FloorHoldsBody(c);
    });
  if (pc_.fistCollider) Physics2D::SetPreSolve(*pc_.fistCollider, FloorHoldsFist);
}

// Passing a floor from below: `toggling` from entering its zone until 0.51 s later,
// `oneWayPlatform` while inside the zone. The floor itself is never switched off, which would
// drop whatever stands on it (the character too, when a landing sinks into the zone): the
// one-sided rule above lets the character through.
void PlayerMoves::EnterPassThrough() {
  if (pc_.toggling) return;
  pc_.toggling = true;
  pc_.StartCoroutine("PassThrough", PassThrough());
}

Coroutine PlayerMoves::PassThrough() {
  co_await WaitForSeconds(0.51f);
  pc_.toggling = false;
}
