/*
 * Moves sideways each unpaused frame at one of two signed speeds, picked by hasTarget. Start sets
 * the direction of both and begins a repeating look-ahead; its first hit sets hasTarget, which
 * Move reads, and cancels the repetition.
 */
#include "enemies/enemySpear.h"

#include "enemies/EnemyNames.h"
#include "enemies/PatrolLaw.h"
#include "enemies/PauseHold.h"
#include "platform/core/LayerMask.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"

using namespace sky;

namespace {
constexpr int kPlayerMask = LayerMask::Of(EnemyNames::kPlayerLayer);
}

void enemySpear::Start() {
  // The law returns true when it reversed the speeds, hence the negation. Both are passed so that
  // the charge keeps the direction of the patrol.
  travelingRight = !PatrolLaw::Start(transform(), {&travelDirection, &fastTravelDirection}, leftBounds, rightBounds);
  lookAhead_ = InvokeRepeating(EnemyNames::kRaycastForTarget, [this] { RaycastForTarget(); }, kLookAheadDelay, kLookAheadPeriod);
}

void enemySpear::Update() {
  if (pauseHold_.Paused(gameObject())) return;
  Move();
}

void enemySpear::Move() {
  const float speed = hasTarget ? fastTravelDirection : travelDirection;
  transform().SetPosition(transform().position() + Vec3(speed * Time::deltaTime(), 0, 0));
  PatrolLaw::Wrap(transform(), leftBounds, rightBounds, boundsEase);
}

void enemySpear::RaycastForTarget() {
  if (hasTarget) return;
  const Vec2 ahead = travelingRight ? Vec2(1, 0) : Vec2(-1, 0);
  const Vec2 from = transform().position().xy() + ahead * kLookAheadOffset;
  // The mask holds the player's layer alone, so objects on other layers neither stop the ray nor
  // count as a hit.
  hit = Physics2D::Raycast(from, ahead, kLookAheadLength, kPlayerMask);
  if (!hit) return;
  hasTarget = true;
  if (anim) {
    // This multiplies whatever speed is set, so it must run once; the hasTarget test at the top
    // sees to that.
    anim->speed *= 2;
    anim->Play(EnemyNames::kSpearRunState);
  }
  lookAhead_.Cancel();
}

void enemySpear::WriteState(StateWriter& out) const {
  out.Field("travelDirection", travelDirection);
  out.Field("fastTravelDirection", fastTravelDirection);
  out.Field("travelingRight", travelingRight);
  out.Field("leftBounds", leftBounds);
  out.Field("rightBounds", rightBounds);
  out.Field("boundsEase", boundsEase);
  out.Field("hasTarget", hasTarget);
}
