/*
 * Moves from waiting to fighting to dying on a few shared flags. BeginFight, reached from the
 * repeating search or from the first hit, sets hasTarget; Update then aims, moves head and hands,
 * and starts a Shoot coroutine whenever the cooldown has run out. TakeDamage reaches into a
 * running volley through getHitInterupt and starts Death at zero hit points. Death ends by
 * triggering the head's death animation, whose message calls StartShowerCoins, and the shower in
 * turn opens the exit.
 */
#include "enemies/DragonBoss.h"

#include <cmath>

#include "enemies/BossBursts.h"
#include "enemies/BossNames.h"
#include "enemies/EnemyNames.h"
#include "enemies/RunPause.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/soundManager.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr int kPlayerMask = LayerMask::Of(EnemyNames::kPlayerLayer);
constexpr float kShotWindUp = 0.1f, kShotRest = 0.6f;

void Play(SoundClip clip, float volume) {
  if (soundManager::instance) soundManager::instance->PlayClip(clip, volume);
}
void Trigger(const Ref<Animator>& animator, TriggerId trigger) {
  if (animator) animator->SetTrigger(trigger);
}
float Now() { return float(Time::realtimeSinceStartup()); }
}  // namespace

DragonBoss::DragonBoss() { BindMessage(BossNames::kStartShowerCoins, [this] { StartShowerCoins(); }); }

void DragonBoss::Awake() {
  if (exitPlatforms) exitPlatforms->SetActive(false);
  const Vec3 pivot = aimPivot ? aimPivot->transform().position() : transform().position();
  targetPos = pivot;
  handsTargetPos = HeadAnchor ? HeadAnchor->transform().position() : pivot;
  handsTargetPos.y = pivot.y;
  fixedYPos = pivot.y;
  // Half a hit per floor climbed: an odd floor count leaves a half point.
  _hitPoints = stageMaker::Instance ? float(stageMaker::Instance->totalFloorCount) * 0.5f : 0;
  // The fallback has to come before the division below. With 7 floors the dragon has 3.5 points,
  // so the fourth hit, which takes it to -0.5, kills it; each point is 1/3.5 of the bar, about
  // 0.29.
  if (_hitPoints <= 0) _hitPoints = kFallbackHitPoints;
  _damagePercent = 1 / _hitPoints;
  UpdateHpBar();
  search_ = InvokeRepeating(BossNames::kRaycastForTarget, [this] { RaycastForTarget(); }, kSearchDelay, kSearchPeriod);
}

void DragonBoss::RaycastForTarget() {
  if (hasTarget) return;
  const Vec3 from = HeadAnchor ? HeadAnchor->transform().position() : transform().position();
  Collider2D* found = Physics2D::OverlapCircle(from.xy(), kSearchRadius, kPlayerMask);
  if (!found) return;
  hit = found;
  BeginFight(&found->gameObject());
}

void DragonBoss::BeginFight(GameObject* player) {
  hasTarget = true;
  shotCooldown = Now() + shotDelay * 0.5f;
  target = player;
  search_.Cancel();
}

void DragonBoss::Update() {
  if (RunPaused()) return;
  // Also the state after Death has cleared the target: the head drifts back to its rest height and
  // the hands stay where they are.
  if (!hasTarget || !target) {
    targetPos.y = Mathf::MoveTowards(targetPos.y, fixedYPos, Time::deltaTime() * _moveSpeed);
    if (HeadAnchor) HeadAnchor->transform().SetPosition(targetPos);
    return;
  }
  AimAtTarget();
  FollowPC();
  HandsTrackHead();
  // A dragon that is dying breathes no new volley.
  if (shotCooldown < Now() && !shooting && !dead) {
    // Set before the coroutine starts and cleared at its end, so the frames in between start no
    // second volley.
    shooting = true;
    StartCoroutine(Shoot());
  }
}

void DragonBoss::AimAtTarget() {
  if (!aimPivot) return;
  const Vec3 player = target->transform().position();
  // With the player higher than this the pivot keeps its last rotation.
  if (player.y > aimPivot->transform().position().y - kAimDepth) return;
  dir = player - transform().position();
  // x first: the angle is measured from the +y axis, and a third of it is taken.
  angle = DetMath::Atan2(dir.x, dir.y) * kRadToDeg / 3;
  Transform& pivot = aimPivot->transform();
  // Covers a share of the remaining turn each frame: a tenth in a 0.02 s frame, all of it from 0.2
  // s up, where the clamp prevents overshoot.
  pivot.SetRotation(Quat::Lerp(pivot.rotation(), Quat::FromZ(angle), Mathf::Clamp01(Time::deltaTime() * kAimTurnRate)));
}

void DragonBoss::FollowPC() {
  const float step = Time::deltaTime() * _moveSpeed;
  targetPos.x = Mathf::MoveTowards(targetPos.x, target->transform().position().x, step);
  targetPos.y = Mathf::MoveTowards(targetPos.y, fixedYPos, step);
  if (HeadAnchor) HeadAnchor->transform().SetPosition(targetPos);
}

void DragonBoss::HandsTrackHead() {
  const float step = Time::deltaTime() * _moveSpeed;
  const float playerX = target->transform().position().x;
  handsTargetPos.x = Mathf::MoveTowards(handsTargetPos.x, playerX, step);
  handsTargetPos.y = Mathf::MoveTowards(handsTargetPos.y, fixedYPos, step);
  if (HandsAnchor) HandsAnchor->transform().SetPosition(handsTargetPos);
  // The side is judged by the head's goal, not the hands' own, and equal x counts as right. The
  // flags let a trigger through only when the side changes, not every frame.
  if (targetPos.x > playerX) {
    if (!_handsMovingLeft) {
      _handsMovingLeft = true;
      _handsMovingRight = false;
      Trigger(hanimator, BossNames::kMoveLeft);
    }
  } else if (!_handsMovingRight) {
    _handsMovingRight = true;
    _handsMovingLeft = false;
    Trigger(hanimator, BossNames::kMoveRight);
  }
}

Coroutine DragonBoss::Shoot() {
  // The range gives 1 to 4 and the loop runs once more than that, hence 2 to 5 shots.
  const int count = Random::RangeExclusive(1, 5);
  for (int i = 0; i <= count; ++i) {
    // Looked at between shots only: a hit during the wind-up still lets that fireball out. A
    // volley cut short is followed by a third of the rest, 1 s instead of 3.
    if (getHitInterupt) {
      shooting = false;
      getHitInterupt = false;
      shotCooldown = Now() + shotDelay / 3;
      co_return;
    }
    Trigger(anim, BossNames::kShoot);
    co_await WaitForSeconds(kShotWindUp);
    FireBall();
    co_await WaitForSeconds(kShotRest);
  }
  shooting = false;
  shotCooldown = shotDelay + Now();
  // A hit during the last shot's rest finds no further check in the loop; left set, it would end
  // the next volley before its first shot.
  getHitInterupt = false;
}

void DragonBoss::FireBall() {
  if (!shotPoint) return;
  const Transform& mouth = shotPoint->transform();
  // The same particle system serves the death row, so each burst moves it to its own place first.
  BossBursts::Burst(deathParticle, mouth.position());
  Instantiate(bulletPref, mouth.position() - mouth.up(), Quat::FromZ(mouth.rotationZ() - 90));
}

void DragonBoss::UpdateHpBar() {
  if (_hPbar) _hPbar->fillAmount = Mathf::Clamp01(_damagePercent * _hitPoints);
}

void DragonBoss::TakeDamage() {
  if (dead) return;
  _hitPoints -= 1;
  UpdateHpBar();
  // Raised only during a volley, since Shoot is what clears it. A killing hit raises it too, which
  // ends the volley at its next check.
  if (shooting) getHitInterupt = true;
  if (_hitPoints <= 0) {
    StartCoroutine(Death());
  } else {
    // Lifts the goal, not the rest height: FollowPC brings the head back down at _moveSpeed, 5
    // units at 7 per second in about 0.7 s.
    targetPos.y += kRecoil;
    Trigger(anim, BossNames::kGetHit);
  }
  if (!hasTarget) BeginFight(gameObject().scene().FindWithTag(Tags::Player));
}

Coroutine DragonBoss::Death() {
  // From here TakeDamage ignores hits and Update starts no volley, though head and hands go on
  // following until the target is cleared after the bursts.
  dead = true;
  co_await NextFrame{};
  co_await BossBursts::DeathRow(deathPoints, deathParticle);
  target = nullptr;
  hasTarget = false;
  Trigger(anim, BossNames::kDeath);
  Trigger(hanimator, BossNames::kDie);
  if (_hPbar) {
    // The fill's parent is hidden, so whatever else hangs under it disappears along with the fill.
    if (Transform* bar = _hPbar->transform().parent()) bar->gameObject().SetActive(false);
  }
}

void DragonBoss::StartShowerCoins() {
  // A repeated message from the death clip would otherwise start a second shower.
  if (showerStarted_) return;
  showerStarted_ = true;
  if (boss) boss->SetActive(false);
  StartCoroutine(Shower());
}

Coroutine DragonBoss::Shower() {
  for (int i = 0; i < kShowerCoins; ++i) {
    const Vec3 at = coinFountainPos ? coinFountainPos->transform().position() : transform().position();
    // A coin that could not be made, or has no body, gets no push, but the gap and the sound still
    // follow, so the exit opens after the same 20 waits of 0.1 s, about 2 s.
    if (GameObject* coin = Instantiate(BounceCoin, at, Quat::Identity())) {
      if (auto* body = coin->GetComponent<Rigidbody2D>())
        body->AddForce({float(Random::RangeExclusive(kCoinPushMinX, kCoinPushMaxX)), kCoinPushUp});
    }
    co_await WaitForSeconds(kCoinGap);
    Play(SoundClip::coinSound, 0.5f);
  }
  if (exitPlatforms) exitPlatforms->SetActive(true);
}

void DragonBoss::WriteState(StateWriter& out) const {
  out.Field("travelDirection", travelDirection);
  out.Field("fastTravelDirection", fastTravelDirection);
  out.Field("leftBounds", leftBounds);
  out.Field("rightBounds", rightBounds);
  out.Field("targetPos", targetPos);
  out.Field("handsTargetPos", handsTargetPos);
  out.Field("fixedYPos", fixedYPos);
  out.Field("boundsEase", boundsEase);
  out.Field("hasTarget", hasTarget);
  out.Field("shotCooldown", shotCooldown);
  out.Field("shotDelay", shotDelay);
  out.Field("angle", angle);
  out.Field("dir", dir);
  out.Field("dead", dead);
  out.Field("shooting", shooting);
  out.Field("_moveSpeed", _moveSpeed);
  out.Field("_rotateSpeed", _rotateSpeed);
  out.Field("_hitPoints", _hitPoints);
  out.Field("_damagePercent", _damagePercent);
  out.Field("_handsMovingLeft", _handsMovingLeft);
  out.Field("_handsMovingRight", _handsMovingRight);
  out.Field("getHitInterupt", getHitInterupt);
  // Written as false both while the platforms are hidden and when none are set.
  out.Field("exitPlatforms", exitPlatforms && exitPlatforms->activeSelf());
}
