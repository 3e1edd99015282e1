/*
 * Runs the fight from two sides: Update wakes on distance, slides the cannon and fires timed
 * actions, while TakeHit, called by the weak points that Start linked to this object, lowers hp
 * and starts the shield's cycle or the death row. The waits live in coroutines that steer Update
 * through `pause` and `dead`. Lowering and raising the shield share shieldTargetPos, so Shield
 * stops one before it starts the other.
 */
#include "enemies/AutoDefense.h"

#include <algorithm>

#include "enemies/BossBursts.h"
#include "enemies/BossHitPoint.h"
#include "enemies/BossNames.h"
#include "enemies/RunPause.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "presentation/soundManager.h"

using namespace sky;

namespace {
void Play(SoundClip clip, float volume) {
  if (soundManager::instance) soundManager::instance->PlayClip(clip, volume);
}
}  // namespace

void AutoDefense::Start() {
  // FollowPC changes x alone, so the y and z copied here are what the cannon keeps.
  if (cannon) targetPos = cannon->transform().position();
  target = gameObject().scene().FindWithTag(Tags::Player);
  for (const Ref<BossHitPoint>& point : hitPoints)
    if (point) point->boss = this;
  if (collider2D) collider2D->SetEnabled(false);
}

void AutoDefense::OnDestroy() {
  for (const Ref<BossHitPoint>& point : hitPoints)
    if (point && point->boss == this) point->boss = nullptr;
}

bool AutoDefense::CheckTargetDistance() const {
  return Vec3::Distance(target->transform().position(), transform().position()) < kLockDistance;
}

void AutoDefense::Update() {
  if (RunPaused() || !target) return;
  if (!targetLocked) {
    targetLocked = CheckTargetDistance();
    if (!targetLocked) return;
  }
  if (dead) return;
  if (!pause) FollowPC();
  const double now = Time::realtimeSinceStartup();
  if (currentInterval <= now) {
    // Counted from now, not from the missed due time: a boss due at 3 s and woken at 50 s acts
    // once and then at 56 s, instead of catching up action by action.
    currentInterval = float(now) + actionInterval;
    TakeAction();
  }
}

void AutoDefense::FollowPC() {
  if (!cannon) return;
  targetPos.x = Mathf::MoveTowards(targetPos.x, target->transform().position().x, Time::deltaTime() * cannonMoveSpeed);
  cannon->transform().SetPosition(targetPos);
}

void AutoDefense::TakeAction() {
  const Vec3 at = cannonPoint ? cannonPoint->transform().position() : transform().position();
  if (spikedLast) {
    Instantiate(pikeMan, at, Quat::Identity());
    spikedLast = false;
  } else {
    Instantiate(spike, at, Quat::Identity());
    Play(SoundClip::cannon, 0.2f);
    spikedLast = true;
  }
  pause = false;
  StartCoroutine(Pause());
}

Coroutine AutoDefense::Pause() {
  pause = true;
  co_await WaitForSeconds(kHoldAfterAction);
  pause = false;
}

void AutoDefense::TakeHit() {
  hp -= 1;
  Play(SoundClip::crunch, 0.5f);
  if (hp <= 0)
    StartCoroutine(Death());
  else
    StartCoroutine(Shield());
}

Coroutine AutoDefense::Shield() {
  // A raise still running has to end first, or both loops would move the same y in opposite
  // directions.
  StopCoroutine(BossNames::kRaiseShield);
  StartCoroutine(BossNames::kDropShield, DropShield());
  co_await WaitForSeconds(kShieldTime);
  StopCoroutine(BossNames::kDropShield);
  StartCoroutine(BossNames::kRaiseShield, RaiseShield());
}

// Without a shield this reads as raised; the loops below also test `shield`, so they end at once
// and just the collider is switched.
float AutoDefense::ShieldY() const { return shield ? shield->transform().localPosition().y : kShieldUp; }

void AutoDefense::SetShieldY(float y) {
  shieldTargetPos.y = y;
  if (shield) shield->transform().SetLocalPosition(shieldTargetPos);
}

Coroutine AutoDefense::DropShield() {
  if (shield) shieldTargetPos = shield->transform().localPosition();
  while (shield && ShieldY() > kShieldDown) {
    // The clamp lands the last step exactly on kShieldDown, which ends the loop: 8.5 units at 20
    // per second take about 0.43 s. The collider comes on after the slide, not during it.
    SetShieldY(std::max(shieldTargetPos.y - kShieldSpeed * Time::deltaTime(), kShieldDown));
    co_await NextFrame{};
  }
  if (collider2D) collider2D->SetEnabled(true);
}

Coroutine AutoDefense::RaiseShield() {
  if (shield) shieldTargetPos = shield->transform().localPosition();
  if (collider2D) collider2D->SetEnabled(false);
  while (shield && ShieldY() < kShieldUp) {
    SetShieldY(std::min(shieldTargetPos.y + kShieldSpeed * Time::deltaTime(), kShieldUp));
    co_await NextFrame{};
  }
}

Coroutine AutoDefense::Death() {
  dead = true;
  co_await NextFrame{};
  // Awaiting the whole row keeps the body in place until the last burst and its gap are over.
  co_await BossBursts::DeathRow(deathPoints, deathParticle);
  if (boss) Destroy(*boss);
}

void AutoDefense::WriteState(StateWriter& out) const {
  out.Field("hp", hp);
  out.Field("dead", dead);
  out.Field("targetLocked", targetLocked);
  out.Field("targetPos", targetPos);
  out.Field("shieldTargetPos", shieldTargetPos);
  out.Field("fixedYPos", fixedYPos);
  out.Field("cannonMoveSpeed", cannonMoveSpeed);
  out.Field("actionInterval", actionInterval);
  out.Field("currentInterval", currentInterval);
  out.Field("spikedLast", spikedLast);
  out.Field("pause", pause);
  out.Field("shieldPosition", shield ? shield->transform().localPosition() : Vec3{});
  int weakPoints = 0;
  for (const Ref<BossHitPoint>& point : hitPoints)
    if (point) ++weakPoints;
  out.Field("hitPoints", weakPoints);
}
