// What the player character does when it touches the world, decided by the other collider's
// tag. Solid contacts: floors, enemies, hazards, blocks, weak points, coin bricks. Triggers:
// pass-through zones, kill zones, floor points, cannons, coins and water.
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/camControl.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"

using namespace sky;

namespace {
void Play(std::string_view clip, float volume) {
  if (soundManager::instance) soundManager::instance->PlayClip(clip, volume);
}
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
  if (dead || !collision.collider) return;
  Collider2D& other = *collision.collider;
  GameObject& touched = Touched(other);
  const GameObject& o = other.gameObject();
  if (o.CompareTag("ground") || o.CompareTag("breakableGround")) {
    Land();
  } else if (o.CompareTag("enemy")) {
    if (!donkeyCannoning) HitEnemy(touched, other);
  } else if (o.CompareTag("hazard")) {
    if (!donkeyCannoning) {
      Burst(breakParticle, 5, touched.transform().position());
      StartDeath();
    }
  } else if (o.CompareTag("breakable")) {
    HitBreakable(touched);
  } else if (o.CompareTag("bossHitPoint")) {
    Play("crunch", 0.2f);
    touched.SendMessage("RelayDamage");
    if (camScript) camScript->StartSpecialCamRock(x());
    if (thisRigidbody) thisRigidbody->SetVelocity(zeroVector);
    if (anim) anim->Play("pc_DoubleJump");
    SetTrail(false);
    Burst(breakParticle, 5, touched.transform().position());
  } else if (o.CompareTag("repeatBrick")) {
    if (ButtStomping || RocketBoosting || ShoulderBashing) Play("crunch", 0.2f);
    if (breakParticle) {
      breakParticle->transform().SetPosition(touched.transform().position());
      breakParticle->Emit(5);
    }
  }
}

void pcControl::Land() {
  if (ButtStomping) {
    Play("buttStomp", 0.5f);
    if (camScript) camScript->StartCamRock(x());
    BurstHere(stompParticle, 5);
    canJump = true;
    if (anim) anim->Play("pc_NewRun");
  } else if (ShoulderBashing) {
    Play("poof", 0.5f);
    if (anim) anim->Play("pc_NewRun");
    canJump = true;
  } else {
    canJump = GroundCheck();
    if (canJump) {
      if (anim) anim->Play("pc_NewRun");
      if (jumpParticle) jumpParticle->Emit(3);
    }
  }
  if (canJump) {
    RocketBoosting = false;
    ButtStomping = false;
  }
  rejudgeGround_ = !canJump;
}

void pcControl::HitEnemy(GameObject& touched, Collider2D& collider) {
  const bool wins = ButtStomping || RocketBoosting || ShoulderBashing || !canJump;
  if (!wins) {
    Burst(breakParticle, 5, touched.transform().position());
    StartDeath();
    return;
  }
  Play("punch", 0.5f);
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
  ButtStomping = false;
  Destroy(collider.gameObject().transform().parent() ? touched : collider.gameObject());
  if (!ShoulderBashing && thisRigidbody) {
    thisRigidbody->SetVelocity(zeroVector);
    thisRigidbody->AddForce(upVector * jumpForce);
  }
  if (levelManager::instance) levelManager::instance->Scored(10);
  if (anim) anim->Play("pc_DoubleJump");
}

void pcControl::HitBreakable(GameObject& block) {
  const bool inAir = !canJump;
  const bool smashed = ButtStomping || RocketBoosting || ShoulderBashing || inAir;
  const Vec3 at = block.transform().position();
  if (smashed) {
    Play("crunch", 0.2f);
    if (Random::value() > 0.6f && levelManager::instance) levelManager::instance->MakeACoin(at);
    if (levelManager::instance) levelManager::instance->Scored(2);
  }
  if (smashed && (ButtStomping || inAir)) {
    RocketBoosting = false;
    Destroy(block);
    if (thisRigidbody) {
      thisRigidbody->SetVelocity(zeroVector);
      thisRigidbody->AddForce(upVector * (jumpForce / 1.5f));
    }
    if (camScript) camScript->StartCamRock(x());
    if (stompParticle) stompParticle->Emit(5);
    if (anim) anim->Play("pc_DoubleJump");
  }
  if (RocketBoosting) {
    if (camScript) camScript->StartSpecialCamRock(x());
    Destroy(block);
    if (thisRigidbody) thisRigidbody->SetVelocity(zeroVector);
    if (anim) anim->Play("pc_NewJump");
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
  if (o.CompareTag("oneWayTrigger")) {
    if (!toggling) {
      toggling = true;
      StartCoroutine("PassThrough", PassThrough());
    }
  } else if (o.CompareTag("deathTrigger")) {
    StartDeath();
  } else if (o.CompareTag("floorPoints5") || o.CompareTag("floorPoints20")) {
    if (!other.enabled()) return;  // already paid to another of our colliders in this step
    if (levelManager::instance) {
      levelManager::instance->Scored(1);
      StartCoroutine(levelManager::instance->Flicker(o.GetComponent<SpriteRenderer>()));
    }
    other.SetEnabled(false);
  } else if (o.CompareTag("donkeyCannon")) {
    if (donkeyCannoning) return;
    cannon = o;
    cannonCollider = other;
    Burst(breakParticle, 5, o.transform().position());
    EnterDonkeyCannon();
  } else if (o.CompareTag("coin") || o.CompareTag("bounceCoin")) {
    if (pickupCoinParticle) {
      pickupCoinParticle->transform().SetPosition(o.transform().position());
      pickupCoinParticle->Emit(1);
    }
    Play("coinSound", 0.35f);
    GameObject* gone = &o;
    if (o.CompareTag("bounceCoin") && o.transform().parent()) gone = &o.transform().parent()->gameObject();
    if (gone->pendingRemoval()) return;  // a second overlap of the same coin in this step
    Destroy(*gone);
    if (levelManager::instance) levelManager::instance->GainCoinsIngame(1);
  } else if (o.CompareTag("weightless")) {
    WaterEnter();
  }
}

void pcControl::OnTriggerStay2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("oneWayTrigger")) {
    if (Transform* parent = o.transform().parent()) oneWayPlatform = parent->gameObject().GetComponent<BoxCollider2D>();
  } else if (o.CompareTag("weightless")) {
    WaterStay();
  }
}

void pcControl::OnTriggerExit2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("oneWayTrigger") && oneWayPlatform) {
    oneWayPlatform = nullptr;
  } else if (o.CompareTag("weightless") && weightless) {
    RemoveWeightless();
  }
}
