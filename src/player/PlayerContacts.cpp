#include "player/PlayerContacts.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/camControl.h"
#include "player/pcControl.h"
#include "player/PlayerStates.h"
#include "run/levelManager.h"
#include "stage/IHitPoint.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
// The object that owns the other body, or the collider's own object when it has none.
GameObject& Touched(Collider2D& other) {
  if (Rigidbody2D* body = other.attachedRigidbody()) return body->gameObject();
  return other.gameObject();
}

// What else the knight can come to rest on and stand: a boss's weak point (its hand) and the
// solid parts of a boss without a tag of their own (its lowered shield). Blocks, traps and
// enemies have their own rules on a landing; a cracked stretch must be stomped through.
bool RestsOn(const Collider2D& c) {
  const GameObject& o = c.gameObject();
  return !c.isTrigger() && (o.CompareTag(Tags::BossHitPoint) || o.CompareTag(Tags::Untagged));
}
}  // namespace

void PlayerContacts::CollisionEnter(const Collision2D& collision) {
  if (pc_.dead || !collision.collider) return;
  Collider2D& other = *collision.collider;
  GameObject& touched = Touched(other);
  const GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::Ground) || o.CompareTag(Tags::BreakableGround)) {
    Land();
  } else if (o.CompareTag(Tags::Enemy)) {
    if (!pc_.donkeyCannoning) HitEnemy(touched, other);
  } else if (o.CompareTag(Tags::Hazard)) {
    if (!pc_.donkeyCannoning) {
      pcControl::Burst(pc_.breakParticle, 5, touched.transform().position());
      pc_.death().StartDeath(&o);
    }
  } else if (o.CompareTag(Tags::Breakable)) {
    HitBreakable(touched);
  } else if (o.CompareTag(Tags::BossHitPoint)) {
    HitHitPoint(touched);
  } else if (o.CompareTag(Tags::RepeatBrick)) {
    if (pc_.ButtStomping || pc_.RocketBoosting || pc_.ShoulderBashing) pc_.PlayClip(SoundClip::crunch, 0.2f);
    if (pc_.breakParticle) {
      pc_.breakParticle->transform().SetPosition(touched.transform().position());
      pc_.breakParticle->Emit(5);
    }
  }
}

void PlayerContacts::Land() {
  if (pc_.ButtStomping) {
    pc_.PlayClip(SoundClip::buttStomp, 0.5f);
    if (pc_.camScript) pc_.camScript->StartCamRock(pc_.x());
    pcControl::BurstHere(pc_.stompParticle, 5);
    pc_.canJump = true;
    if (pc_.anim) pc_.anim->Play(playerStates::NewRun);
  } else if (pc_.ShoulderBashing) {
    pc_.PlayClip(SoundClip::poof, 0.5f);
    if (pc_.anim) pc_.anim->Play(playerStates::NewRun);
    pc_.canJump = true;
  } else {
    pc_.canJump = GroundCheck();
    if (pc_.canJump) {
      if (pc_.anim) pc_.anim->Play(playerStates::NewRun);
      if (pc_.jumpParticle) pc_.jumpParticle->Emit(3);
    }
  }
  if (pc_.canJump) {
    pc_.RocketBoosting = false;
    pc_.ButtStomping = false;
  }
  rejudgeGround_ = !pc_.canJump;
}

Collider2D* PlayerContacts::GroundProbe() const {
  for (auto* probe : {&pc_.GroundCheckTransformRight, &pc_.GroundCheckTransformMiddle, &pc_.GroundCheckTransformLeft}) {
    if (!*probe) continue;
    RaycastHit2D hit = Physics2D::Raycast((*probe)->transform().position().xy(), {0, -1}, 0.25f);
    if (hit) return hit.collider;
  }
  return nullptr;
}

bool PlayerContacts::GroundCheck() {
  Collider2D* found = GroundProbe();
  if (!found) return false;
  pc_.PlayLoudStep();
  return found->gameObject().CompareTag(Tags::Ground);
}

void PlayerContacts::RejudgeGround() {
  // Grounded is judged when a landing begins. After a landing on a floor that does not count
  // (a cracked stretch), running on onto ground begins no new landing, so the probes ask again
  // every frame until they find ground under the feet. Not while rising: a jump has left.
  // And a knight at rest on a boss's hand or shield stands on it: it can jump from there, as
  // from every surface it can stand on.
  if (pc_.canJump || pc_.weightless || pc_.donkeyCannoning || !pc_.thisRigidbody) return;
  const float vy = pc_.thisRigidbody->velocity().y;
  if (vy > 1) return;
  Collider2D* found = GroundProbe();
  if (!found) return;
  const bool ground = rejudgeGround_ && found->gameObject().CompareTag(Tags::Ground);
  const bool resting = std::fabs(vy) < kAtRest && RestsOn(*found);
  if (!ground && !resting) return;
  rejudgeGround_ = false;
  pc_.canJump = true;
  pc_.RocketBoosting = false;
  pc_.ButtStomping = false;
  if (pc_.anim) pc_.anim->Play(playerStates::NewRun);
}

void PlayerContacts::HitEnemy(GameObject& touched, Collider2D& collider) {
  const bool wins = pc_.ButtStomping || pc_.RocketBoosting || pc_.ShoulderBashing || !pc_.canJump;
  if (!wins) {
    pcControl::Burst(pc_.breakParticle, 5, touched.transform().position());
    pc_.death().StartDeath(&collider.gameObject());
    return;
  }
  pc_.PlayClip(SoundClip::punch, 0.5f);
  if (pc_.ButtStomping || (!pc_.canJump && !pc_.RocketBoosting)) {
    if (pc_.camScript) pc_.camScript->StartCamRock(pc_.x());
    pcControl::BurstHere(pc_.stompParticle, 5);
  } else if (pc_.RocketBoosting) {
    if (pc_.camScript) pc_.camScript->StartSpecialCamRock(pc_.x());
    pcControl::Burst(pc_.breakParticle, 5, touched.transform().position());
  } else {
    if (pc_.camScript) pc_.camScript->StartCamRock(pc_.x());
    pcControl::Burst(pc_.breakParticle, 5, touched.transform().position());
  }
  pc_.ButtStomping = false;
  pc_.Destroy(collider.gameObject().transform().parent() ? touched : collider.gameObject());
  if (!pc_.ShoulderBashing && pc_.thisRigidbody) {
    pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
    pc_.thisRigidbody->AddForce(pc_.upVector * pc_.jumpForce);
  }
  if (pc_.level()) pc_.level()->Scored(10);
  if (pc_.anim) pc_.anim->Play(playerStates::DoubleJump);
}

void PlayerContacts::HitBreakable(GameObject& block) {
  const bool inAir = !pc_.canJump;
  const bool smashed = pc_.ButtStomping || pc_.RocketBoosting || pc_.ShoulderBashing || inAir;
  const Vec3 at = block.transform().position();
  Ref<levelManager>& level = pc_.level();
  if (smashed) {
    pc_.PlayClip(SoundClip::crunch, 0.2f);
    if (Random::value() > 0.6f && level) level->MakeACoin(at);
    if (level) level->Scored(2);
  }
  if (smashed && (pc_.ButtStomping || inAir)) {
    pc_.RocketBoosting = false;
    pc_.Destroy(block);
    if (pc_.thisRigidbody) {
      pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
      pc_.thisRigidbody->AddForce(pc_.upVector * (pc_.jumpForce / 1.5f));
    }
    if (pc_.camScript) pc_.camScript->StartCamRock(pc_.x());
    if (pc_.stompParticle) pc_.stompParticle->Emit(5);
    if (pc_.anim) pc_.anim->Play(playerStates::DoubleJump);
  }
  if (pc_.RocketBoosting) {
    if (pc_.camScript) pc_.camScript->StartSpecialCamRock(pc_.x());
    pc_.Destroy(block);
    if (pc_.thisRigidbody) pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
    if (pc_.anim) pc_.anim->Play(playerStates::NewJump);
    pc_.SetTrail(false);
    pcControl::Burst(pc_.breakParticle, 5, at);
  }
  if (pc_.ShoulderBashing) {
    pc_.Destroy(block);
    if (pc_.camScript) pc_.camScript->StartCamRock(pc_.x());
    pcControl::Burst(pc_.breakParticle, 5, at);
  }
}

void PlayerContacts::HitHitPoint(GameObject& touched) {
  pc_.PlayClip(SoundClip::crunch, 0.2f);
  for (IHitPoint* point : touched.GetComponents<IHitPoint>()) point->PlayerHit();
  if (pc_.camScript) pc_.camScript->StartSpecialCamRock(pc_.x());
  if (pc_.thisRigidbody) pc_.thisRigidbody->SetVelocity(pc_.zeroVector);
  if (pc_.anim) pc_.anim->Play(playerStates::DoubleJump);
  pc_.SetTrail(false);
  pcControl::Burst(pc_.breakParticle, 5, touched.transform().position());
}

void PlayerContacts::TriggerEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  Ref<levelManager>& level = pc_.level();
  if (o.CompareTag(Tags::OneWayTrigger)) {
    pc_.moves().EnterPassThrough();
  } else if (o.CompareTag(Tags::DeathTrigger)) {
    pc_.death().StartDeath(&o);
  } else if (o.CompareTag(Tags::FloorPoints5) || o.CompareTag(Tags::FloorPoints20)) {
    if (!other.enabled()) return;  // already paid to another of our colliders in this step
    if (level) {
      level->Scored(1);
      pc_.StartCoroutine(level->Flicker(o.GetComponent<SpriteRenderer>()));
    }
    other.SetEnabled(false);
  } else if (o.CompareTag(Tags::DonkeyCannon)) {
    if (pc_.donkeyCannoning) return;
    pc_.cannon = o;
    pc_.cannonCollider = other;
    pcControl::Burst(pc_.breakParticle, 5, o.transform().position());
    pc_.moves().EnterDonkeyCannon();
  } else if (o.CompareTag(Tags::Coin) || o.CompareTag(Tags::BounceCoin)) {
    if (pc_.pickupCoinParticle) {
      pc_.pickupCoinParticle->transform().SetPosition(o.transform().position());
      pc_.pickupCoinParticle->Emit(1);
    }
    pc_.PlayClip(SoundClip::coinSound, 0.35f);
    GameObject* gone = &o;
    if (o.CompareTag(Tags::BounceCoin) && o.transform().parent()) gone = &o.transform().parent()->gameObject();
    if (gone->pendingRemoval()) return;  // a second overlap of the same coin in this step
    pc_.Destroy(*gone);
    if (level) level->GainCoinsIngame(1);
  } else if (o.CompareTag(Tags::Weightless)) {
    pc_.moves().WaterEnter();
  } else if (o.GetComponent<stageMaker>()) {
    // The sweeper under the whole view: only a knight that fell past the kill zone while
    // invulnerable (just after a revive) gets this low. It is out of the game: it dies as
    // soon as its invulnerability ends.
    if (!pc_.dead) pc_.death().DieOnceVulnerable();
  }
}

void PlayerContacts::TriggerStay(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::OneWayTrigger)) {
    if (Transform* parent = o.transform().parent()) {
      // Resolved once per platform, not on every physics step of the overlap.
      if (!pc_.oneWayPlatform || &pc_.oneWayPlatform->gameObject() != &parent->gameObject())
        pc_.oneWayPlatform = parent->gameObject().GetComponent<BoxCollider2D>();
    }
  } else if (o.CompareTag(Tags::Weightless)) {
    pc_.moves().WaterStay();
  }
}

void PlayerContacts::TriggerExit(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::OneWayTrigger) && pc_.oneWayPlatform) {
    pc_.oneWayPlatform = nullptr;
  } else if (o.CompareTag(Tags::Weightless) && pc_.weightless) {
    pc_.moves().RemoveWeightless();
  }
}
