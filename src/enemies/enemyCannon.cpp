/*
 * Places the cannon once, then advances a shot counter in physics steps that fires, resets and
 * drives the muzzle glow. The side it stands on is kept in leftCannon, which decides whether each
 * shot is mirrored. The frame update only holds the animations.
 */
#include "enemies/enemyCannon.h"

#include "enemies/EnemyNames.h"
#include "enemies/PatrolLaw.h"
#include "enemies/RunPause.h"
#include "enemies/bullet.h"
#include "platform/core/Random.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

using namespace sky;

void enemyCannon::Start() {
  Vec3 p = transform().position();
  p.x = float(Random::RangeExclusive(kMinX, kMaxX));
  transform().SetPosition(p);
  anim = gameObject().GetComponent<Animator>();
  if (p.x > 0) BecomeRightCannon();
}

void enemyCannon::BecomeRightCannon() {
  // The art turns with the side it fires to, so a cannon never shoots out of its back.
  if (!leftCannon) return;
  // Guards the mirror: a second flip would negate the scale again and turn the art back.
  leftCannon = false;
  PatrolLaw::Mirror(transform());
}

void enemyCannon::FixedUpdate() {
  if (RunPaused()) return;
  Shoot();
  // Tested after Shoot, so the step that fires has already reset the counter and the glow goes out
  // with the shot.
  if (glow && glow->activeSelf() != ShotDue()) glow->SetActive(ShotDue());
}

bool enemyCannon::ShotDue() const {
  // The counter fires once it passes shotTimer, `rate` a physics step.
  const float steps = kGlowLead / Time::fixedDeltaTime();
  // With a 0.02 s step, 0.5 s is 25 steps; 25 × 0.015 = 0.375, so the glow starts once the counter
  // passes 2.625.
  return shotTimer - manualTimer < rate * steps;
}

// Must run on unpaused frames too, or held animators would never be switched back on.
void enemyCannon::Update() { (void)pauseHold_.Paused(gameObject()); }

void enemyCannon::Shoot() {
  manualTimer += rate;
  if (!(shotTimer < manualTimer)) return;
  if (anim) anim->Play(EnemyNames::kCannonShootState);
  if (particles) particles->Emit(kFlashParticles);
  manualTimer = 0;
  GameObject* shot = nozzle ? Instantiate(bullet, nozzle->transform().position(), nozzle->transform().rotation())
                            : Instantiate(bullet, transform().position(), transform().rotation());
  bulletHolder = shot;
  if (!shot) return;
  if (!leftCannon) {
    PatrolLaw::Mirror(shot->transform());
    // Mirroring does not steer the shot, so this copy's speed is negated as well. The member
    // `bullet` hides the class, hence the `::`.
    if (auto* b = shot->GetComponent<::bullet>()) b->movespeed = -b->movespeed;
  }
  Destroy(*shot, kShotLifetime);
}

void enemyCannon::GapCheck() {
  const Vec3 up = transform().up();
  const Vec3 from = transform().position() - up * kGapProbeDepth;
  const RaycastHit2D below = Physics2D::Raycast(from.xy(), (up * -1.f).xy(), kGapProbeLength, Physics2D::AllLayers);
  if (below && below.collider->gameObject().CompareTag(EnemyNames::kGapCheckTag)) {
    const Vec3 right = transform().right();
    if (transform().position().x < 0) {
      transform().SetPosition(transform().position() + right * kGapStep);
    } else {
      transform().SetPosition(transform().position() - right * kGapStep);
      BecomeRightCannon();
    }
    checkGap = false;
  }
  // An upright cannon moved from x = -8 to 2 has changed sides and is mirrored here.
  if (transform().position().x > 0) BecomeRightCannon();
}

void enemyCannon::WriteState(StateWriter& out) const {
  out.Field("leftCannon", leftCannon);
  out.Field("manualTimer", manualTimer);
  out.Field("shotTimer", shotTimer);
  out.Field("rate", rate);
  out.Field("checkGap", checkGap);
}
