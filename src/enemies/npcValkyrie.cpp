/*
 * Looks for the player with a repeating circle search, then each unpaused frame turns the aim
 * pivot towards the player found and fires whenever the real-time cooldown has passed. hasTarget
 * links the two: the search sets it, and aiming clears it when the player is lost or too high.
 * Without a target the pivot eases back to its rest angle.
 */
#include "enemies/npcValkyrie.h"

#include <cmath>

#include "enemies/EnemyNames.h"
#include "enemies/PatrolLaw.h"
#include "enemies/PauseHold.h"
#include "platform/core/LayerMask.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/math/DetMath.h"
#include "platform/math/Quat.h"
#include "platform/physics/Physics2D.h"

using namespace sky;

namespace {
constexpr float kSearchDelay = 0.1f, kSearchPeriod = 1;
constexpr float kRadToDeg = 57.29578f;
constexpr int kPlayerMask = LayerMask::Of(EnemyNames::kPlayerLayer);
}  // namespace

void npcValkyrie::Start() {
  PatrolLaw::TakeViewBounds(leftBounds, rightBounds);
  search_ = InvokeRepeating(EnemyNames::kRaycastForTarget, [this] { RaycastForTarget(); }, kSearchDelay, kSearchPeriod);
}

void npcValkyrie::RaycastForTarget() {
  if (hasTarget) return;
  Collider2D* found = Physics2D::OverlapCircle(transform().position().xy(), kSearchRadius, kPlayerMask);
  if (!found) return;
  hit = found;
  hasTarget = true;
  target = found->gameObject();
  // The first find ends the repeating call.
  search_.Cancel();
}

void npcValkyrie::Update() {
  if (pauseHold_.Paused(gameObject())) return;
  // Tested before aiming, which dereferences target.
  if (hasTarget && !target) {
    // The player's object is gone (a new character after a reload): nothing to aim at.
    hasTarget = false;
    angle = 0;
  }
  if (hasTarget) {
    AimAtTarget();
    Shoot();
  } else {
    TurnPivotTowards(angle);
  }
}

void npcValkyrie::AimAtTarget() {
  const Vec3 me = transform().position(), them = target->transform().position();
  dir = them - me;
  // The pivot's down side faces the player: one straight below gives -90 + 90 = 0, one directly to
  // the right gives 90.
  angle = DetMath::Atan2(dir.y, dir.x) * kRadToDeg + 90;
  TurnPivotTowards(angle);
  if (them.y > me.y + kGiveUpHeight) {
    // Set after the turn, so the pivot starts back to rest on the next unpaused frame.
    angle = 0;
    hasTarget = false;
  }
}

void npcValkyrie::TurnPivotTowards(float degrees) {
  if (!aimPivot) return;
  Transform& pivot = aimPivot->transform();
  pivot.SetRotation(Quat::Lerp(pivot.rotation(), Quat::FromZ(degrees), kTurnRate * Time::deltaTime()));
}

void npcValkyrie::Shoot() {
  // shotCooldown is a moment in real time, so it can run out during a pause.
  if (!(shotCooldown < Time::realtimeSinceStartup()) || !shotPoint) return;
  const Transform& muzzle = shotPoint->transform();
  // Starts one unit out along the muzzle's down side; the -90 points the shot's right direction
  // the same way. It follows the muzzle as turned so far, not the exact line to the player.
  Instantiate(bulletPref, muzzle.position() - muzzle.up(), Quat::FromZ(muzzle.rotationZ() - 90));
  shotCooldown = float(Time::realtimeSinceStartup()) + shotDelay;
}

void npcValkyrie::WriteState(StateWriter& out) const {
  out.Field("hasTarget", hasTarget);
  out.Field("angle", angle);
  out.Field("shotCooldown", shotCooldown);
  out.Field("shotDelay", shotDelay);
  out.Field("dir", dir);
}
