// The special moves of the player character: each a timed sequence whose steps follow the
// move's design, guarded by the flags the contact rules read and clear.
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

void pcControl::ActionButton() {
  if (!gameStarted || dead || paused) return;
  if (donkeyCannoning) StartCoroutine("DonkeyCannonShot", DonkeyCannonShot());
  else if (weightless) WeightlessJump();
  else if (canJump) Jump();
  else if (thisRigidbody && thisRigidbody->velocity().y > actionThreshold) {
    if (!RocketBoosting) StartRocketBoost();
  } else if (!ButtStomping) {
    StartCoroutine("ButtStomp", ButtStomp());
  }
}

void pcControl::ShoulderBashButton() {
  if (!gameStarted || dead || paused || donkeyCannoning || weightless || ShoulderBashing) return;
  StartCoroutine("ShoulderBash", ShoulderBash());
}

void pcControl::StartRocketBoost() {
  RocketBoosting = true;
  StartCoroutine("RocketBoost", RocketBoost());
}

Coroutine pcControl::RocketBoost() {
  if (thisRigidbody) thisRigidbody->SetVelocity(zeroVector);
  PlayClip(SoundClip::rocket, 0.2f);
  if (camScript) camScript->Reset();
  SetTrail(true);
  if (anim) anim->Play(playerStates::DoubleJump);
  if (rocketParticle) rocketParticle->Play();
  if (thisRigidbody) thisRigidbody->AddForce(upVector * boostForce);
  co_await WaitForSeconds(1);
  SetTrail(false);
  if (rocketParticle) rocketParticle->Stop();
}

Coroutine pcControl::ButtStomp() {
  PlayClip(SoundClip::whoosh, 0.5f);
  if (anim) anim->Play(playerStates::ButtStomp);
  ButtStomping = true;
  SetTrail(true);
  if (thisRigidbody) {
    thisRigidbody->SetVelocity(zeroVector);
    thisRigidbody->SetGravityScale(maxGravity / 2.5f);
  }
  co_await WaitForSeconds(0.25f);
  if (thisRigidbody) {
    thisRigidbody->SetGravityScale(maxGravity);
    thisRigidbody->AddForce(-upVector * stompForce);
  }
  co_await WaitForSeconds(0.35f);
  SetTrail(false);
}

Coroutine pcControl::ShoulderBash() {
  PlayClip(SoundClip::whoosh, 0.5f);
  ShoulderBashing = true;
  if (fistCollider) fistCollider->SetEnabled(true);
  SetTrail(true);
  if (anim) anim->Play(playerStates::ShoulderBash);
  if (poofParticle) {
    poofParticle->Emit(3);
    poofParticle->Stop();
  }
  if (thisRigidbody) {
    thisRigidbody->SetVelocity(zeroVector);
    thisRigidbody->AddForce({isFacingRight ? bashForce.x : -bashForce.x, bashForce.y});
  }
  co_await WaitForSeconds(1);
  if (fistCollider) fistCollider->SetEnabled(false);
  SetTrail(false);
  ShoulderBashing = false;
}

void pcControl::EnterDonkeyCannon() {
  PlayClip(SoundClip::enterCannon, 0.5f);
  donkeyCannoning = true;
  if (thisRigidbody) {
    thisRigidbody->SetGravityScale(0);
    thisRigidbody->SetVelocity(zeroVector);
  }
  ShowBody(false);
  if (cannon) transform().SetPosition(cannon->transform().position());
  if (anim) anim->Play(playerStates::NewJump);
}

Coroutine pcControl::DonkeyCannonShot() {
  if (camScript) camScript->StartSpecialCamRock(x());
  PlayClip(SoundClip::cannon, 0.5f);
  donkeyCannoning = false;
  if (rocketParticle) rocketParticle->Play();
  ShowBody(true);
  RocketBoosting = true;
  Ref<Collider2D> shotFrom = cannonCollider;
  if (shotFrom) shotFrom->SetEnabled(false);
  if (thisRigidbody) {
    const Vec3 axis = cannon ? cannon->transform().rotation() * Vec3(1, 0, 0) : Vec3(0, 1, 0);
    thisRigidbody->AddForce(axis.xy() * (boostForce * 1.5f));
    thisRigidbody->SetGravityScale(maxGravity);
  }
  co_await WaitForSeconds(0.3f);
  if (shotFrom) shotFrom->SetEnabled(true);
  co_await WaitForSeconds(1.7f);
  if (rocketParticle) rocketParticle->Stop();
  RocketBoosting = false;
  if (anim) anim->Play(playerStates::DoubleJump);
}

void pcControl::WaterEnter() {
  if (!thisRigidbody) return;
  thisRigidbody->SetVelocity(zeroVector);
  thisRigidbody->AddForce(upVector * weightLessForce);
  thisRigidbody->AddForce(upVector * weightLessForce);
  if (!weightless) BecomeWeightless(0.4f);
}

void pcControl::WaterStay() {
  if (!weightless && thisRigidbody) BecomeWeightless(0.3f);
  if (!dead && anim && !anim->IsInState(playerStates::Swim)) anim->Play(playerStates::Swim);
}

void pcControl::BecomeWeightless(float animationSpeed) {
  // Heavy and floaty: every force is 55 times weaker, gravity a fifth of what it was.
  weightless = true;
  thisRigidbody->SetGravityScale(thisRigidbody->gravityScale() * 0.2f);
  thisRigidbody->SetMass(55);
  if (anim) {
    anim->Play(playerStates::Swim);
    anim->speed = animationSpeed;
  }
}

void pcControl::RemoveWeightless() {
  weightless = false;
  if (thisRigidbody) {
    thisRigidbody->SetGravityScale(thisGravityScale);
    thisRigidbody->SetMass(1);
    thisRigidbody->SetVelocity(thisRigidbody->velocity() * 0.5f);
  }
  if (anim) anim->speed = 1;
}

void pcControl::MakeFloorsOneSided() {
  // Behind the main menu, before Play, enemies and hazards pass through the running knight: an
  // imp bobbing down from the floor above would otherwise press it through the ground.
  if (thisCollider)
    Physics2D::SetPreSolve(*thisCollider, [self = Ref<pcControl>(this)](const PreSolveContact2D& c) {
      if (self && !self->gameStarted && c.other && IsDeadly(*c.other)) return false;
      return FloorHoldsBody(c);
    });
  if (fistCollider) Physics2D::SetPreSolve(*fistCollider, FloorHoldsFist);
}

// Passing a floor from below: `toggling` from entering its zone until 0.51 s later,
// `oneWayPlatform` while inside the zone. The floor itself is never switched off, which would
// drop whatever stands on it (the character too, when a landing sinks into the zone): the
// one-sided rule above lets the character through.
Coroutine pcControl::PassThrough() {
  co_await WaitForSeconds(0.51f);
  toggling = false;
}
