// What the player character does when it touches the world, decided by the other collider's
// tag. Solid contacts: floors, enemies, hazards, blocks, weak points, coin bricks. Triggers:
// pass-through zones, kill zones, floor points, cannons, coins and water.
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/camControl.h"
#include "player/pcControl.h"
#include "player/PlayerStates.h"
#include "run/levelManager.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
// The object that owns the other body, or the collider's own object when it has none.
GameObject& Touched(Collider2D& other) {
  if (Rigidbody2D* body = other.attachedRigidbody()) return body->gameObject();
  return other.gameObject();
}
}  // namespace

void pcControl::Burst(const Ref<ParticleSystem>& system, int count, Vec3 at) {
  if (!system) return;
  system->transform().SetPosition(at);
  system->Emit(count);
  system->Stop();
}

void pcControl::BurstHere(const Ref<ParticleSystem>& system, int count) {
  if (!system) return;
  system->Emit(count);
  system->Stop();
}

void pcControl::OnCollisionEnter2D(const Collision2D& collision) {
  // A dead knight ignores solid contacts, so a corpse cannot score, bounce or start a second death
  // from here.
  if (dead || !collision.collider) return;
  Collider2D& other = *collision.collider;
  GameObject& touched = Touched(other);
  // Tags are read from the collider's own object, while effects and messages go to the object that
  // owns the body. The two differ when the collider sits on a child.
  const GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::Ground) || o.CompareTag(Tags::BreakableGround)) {
    Land();
  } else if (o.CompareTag(Tags::Enemy)) {
    // Sitting in a cannon shields the knight from enemies, and from hazards in the next branch.
    if (!donkeyCannoning) HitEnemy(touched, other);
  } else if (o.CompareTag(Tags::Hazard)) {
    if (!donkeyCannoning) {
      Burst(breakParticle, 5, touched.transform().position());
      StartDeath(&o);
    }
  } else if (o.CompareTag(Tags::Breakable)) {
    HitBreakable(touched);
  } else if (o.CompareTag(Tags::BossHitPoint)) {
    PlayClip(SoundClip::crunch, 0.2f);
    // A dragon's hit box relays the hit; a shield boss's weak point takes it itself.
    touched.SendMessage("RelayDamage");
    touched.SendMessage("GetHit");
    if (camScript) camScript->StartSpecialCamRock(x());
    if (thisRigidbody) thisRigidbody->SetVelocity(zeroVector);
    if (anim) anim->Play(playerStates::DoubleJump);
    SetTrail(false);
    Burst(breakParticle, 5, touched.transform().position());
  } else if (o.CompareTag(Tags::RepeatBrick)) {
    // The brick is not destroyed here. The crunch needs one of the three moves, while the
    // particles come with each new contact.
    if (ButtStomping || RocketBoosting || ShoulderBashing) PlayClip(SoundClip::crunch, 0.2f);
    if (breakParticle) {
      breakParticle->transform().SetPosition(touched.transform().position());
      breakParticle->Emit(5);
    }
  }
}

// A stomp or a bash counts as landed on any floor contact. A plain contact must pass GroundCheck,
// since touching a floor's side or underside is a contact too.
void pcControl::Land() {
  if (ButtStomping) {
    PlayClip(SoundClip::buttStomp, 0.5f);
    if (camScript) camScript->StartCamRock(x());
    BurstHere(stompParticle, 5);
    canJump = true;
    if (anim) anim->Play(playerStates::NewRun);
  } else if (ShoulderBashing) {
    PlayClip(SoundClip::poof, 0.5f);
    if (anim) anim->Play(playerStates::NewRun);
    canJump = true;
  } else {
    canJump = GroundCheck();
    if (canJump) {
      if (anim) anim->Play(playerStates::NewRun);
      if (jumpParticle) jumpParticle->Emit(3);
    }
  }
  // Landing ends the boost and the stomp, which gives the knight its moves back. ShoulderBashing
  // is left as it is, so touching the floor does not cut a bash short.
  if (canJump) {
    RocketBoosting = false;
    ButtStomping = false;
  }
  // A contact that did not ground the knight is remembered for another look, because no new enter
  // event comes while the two keep touching.
  rejudgeGround_ = !canJump;
}

void pcControl::HitEnemy(GameObject& touched, Collider2D& collider) {
  // Being in the air is enough to win: canJump false with no move active still beats the enemy.
  // Only a knight on the ground without a move dies.
  const bool wins = ButtStomping || RocketBoosting || ShoulderBashing || !canJump;
  if (!wins) {
    Burst(breakParticle, 5, touched.transform().position());
    StartDeath(&collider.gameObject());
    return;
  }
  PlayClip(SoundClip::punch, 0.5f);
  // Also covers a plain fall and a bash in the air. What is left for the last branch is a bash on
  // the ground.
  if (ButtStomping || (!canJump && !RocketBoosting)) {
    if (camScript) camScript->StartCamRock(x());
    BurstHere(stompParticle, 5);
  } else if (RocketBoosting) {
    if (camScript) camScript->StartSpecialCamRock(x());
    Burst(breakParticle, 5, touched.transform().position());
  } else {
    if (camScript) camScript->StartCamRock(x());
    Burst(breakParticle, 5, touched.transform().position());
  }
  // Cleared only now, because the choice of effect above still needed it.
  ButtStomping = false;
  // A collider on a child object takes the body's owner with it; one without a parent is removed
  // itself.
  Destroy(collider.gameObject().transform().parent() ? touched : collider.gameObject());
  // The velocity is zeroed first so the bounce does not depend on the speed of the fall. A bash
  // skips the bounce and carries on.
  if (!ShoulderBashing && thisRigidbody) {
    thisRigidbody->SetVelocity(zeroVector);
    thisRigidbody->AddForce(upVector * jumpForce);
  }
  if (level_) level_->Scored(10);
  if (anim) anim->Play(playerStates::DoubleJump);
}

void pcControl::HitBreakable(GameObject& block) {
  // Read once at the top, together with the position, so the branches below agree on how the block
  // was hit.
  const bool inAir = !canJump;
  const bool smashed = ButtStomping || RocketBoosting || ShoulderBashing || inAir;
  const Vec3 at = block.transform().position();
  if (smashed) {
    PlayClip(SoundClip::crunch, 0.2f);
    // With a random value from 0 to 1, about four smashed blocks in ten drop a coin.
    if (Random::value() > 0.6f && level_) level_->MakeACoin(at);
    if (level_) level_->Scored(2);
  }
  if (smashed && (ButtStomping || inAir)) {
    // Clearing the flag here keeps the boost branch below from handling the same block again.
    RocketBoosting = false;
    Destroy(block);
    if (thisRigidbody) {
      thisRigidbody->SetVelocity(zeroVector);
      // A weaker bounce than from an enemy: 3850 / 1.5 is about 2567.
      thisRigidbody->AddForce(upVector * (jumpForce / 1.5f));
    }
    if (camScript) camScript->StartCamRock(x());
    if (stompParticle) stompParticle->Emit(5);
    if (anim) anim->Play(playerStates::DoubleJump);
  }
  // Reached with the flag set only when canJump is still true, since a boost with canJump false
  // was taken by the branch above. The knight stops at the block and gets no bounce.
  if (RocketBoosting) {
    if (camScript) camScript->StartSpecialCamRock(x());
    Destroy(block);
    if (thisRigidbody) thisRigidbody->SetVelocity(zeroVector);
    if (anim) anim->Play(playerStates::NewJump);
    SetTrail(false);
    Burst(breakParticle, 5, at);
  }
  if (ShoulderBashing) {
    Destroy(block);
    if (camScript) camScript->StartCamRock(x());
    Burst(breakParticle, 5, at);
  }
}

void pcControl::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::OneWayTrigger)) {
    // The flag lets one pass-through run at a time, so several overlapping colliders do not start
    // it again.
    if (!toggling) {
      toggling = true;
      StartCoroutine("PassThrough", PassThrough());
    }
  } else if (o.CompareTag(Tags::DeathTrigger)) {
    // Unlike enemies and hazards, a kill zone does not spare a knight in a cannon.
    StartDeath(&o);
  } else if (o.CompareTag(Tags::FloorPoints5) || o.CompareTag(Tags::FloorPoints20)) {
    if (!other.enabled()) return;  // already paid to another of our colliders in this step
    if (level_) {
      level_->Scored(1);
      StartCoroutine(level_->Flicker(o.GetComponent<SpriteRenderer>()));
    }
    // Disabling the collider makes the floor pay once. Both tags score the same single point.
    other.SetEnabled(false);
  } else if (o.CompareTag(Tags::DonkeyCannon)) {
    if (donkeyCannoning) return;
    // Both references are set before the entry, as the knight is placed on cannon each frame while
    // donkeyCannoning holds.
    cannon = o;
    cannonCollider = other;
    Burst(breakParticle, 5, o.transform().position());
    EnterDonkeyCannon();
  } else if (o.CompareTag(Tags::Coin) || o.CompareTag(Tags::BounceCoin)) {
    if (pickupCoinParticle) {
      pickupCoinParticle->transform().SetPosition(o.transform().position());
      pickupCoinParticle->Emit(1);
    }
    PlayClip(SoundClip::coinSound, 0.35f);
    GameObject* gone = &o;
    // A bouncing coin is a child of another object, so the parent is removed; taking only the
    // child would leave the parent in the scene.
    if (o.CompareTag(Tags::BounceCoin) && o.transform().parent()) gone = &o.transform().parent()->gameObject();
    if (gone->pendingRemoval()) return;  // a second overlap of the same coin in this step
    Destroy(*gone);
    // Counted after the removal check, so two of the knight's colliders touching one coin earn it
    // once.
    if (level_) level_->GainCoinsIngame(1);
  } else if (o.CompareTag(Tags::Weightless)) {
    WaterEnter();
  } else if (o.GetComponent<stageMaker>()) {
    // The sweeper under the whole view: only a knight that fell past the kill zone while
    // invulnerable (just after a revive) gets this low. It is out of the game: it dies as
    // soon as its invulnerability ends.
    if (!dead) StartCoroutine("FellOut", DieOnceVulnerable());
  }
}

void pcControl::OnTriggerStay2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::OneWayTrigger)) {
    if (Transform* parent = o.transform().parent()) {
      // Resolved once per platform, not on every physics step of the overlap.
      if (!oneWayPlatform || &oneWayPlatform->gameObject() != &parent->gameObject())
        oneWayPlatform = parent->gameObject().GetComponent<BoxCollider2D>();
    }
  } else if (o.CompareTag(Tags::Weightless)) {
    // Runs on each physics step in the water, unlike WaterEnter, which runs once for each overlap
    // that begins.
    WaterStay();
  }
}

void pcControl::OnTriggerExit2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::OneWayTrigger) && oneWayPlatform) {
    // Forgets the platform, so the next zone looks its own collider up again.
    oneWayPlatform = nullptr;
  } else if (o.CompareTag(Tags::Weightless) && weightless) {
    RemoveWeightless();
  }
}
