/*
 * Pays out a coin per player touch until the hits drawn in Start run out. A touch passes from
 * OnCollisionEnter2D to TakeHit, which rewinds the curve timer, and Update then plays the bump
 * until the timer reaches 1. The last hit still throws its coin, and the object outlives its art
 * for a moment before it is removed.
 */
#include "stage/RepeatableBrick.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collision2D.h"
#include "presentation/soundManager.h"

using namespace sky;

namespace {
// Names the brick shares with the rest of the game.
constexpr Tag kPlayerTag = Tags::Player;
constexpr SoundClip kCoinClip = SoundClip::coinSound;

constexpr int kHp[] = {4, 5};
constexpr float kBumpHeight = 4;   // × the curve
constexpr float kBumpRate = 5;     // curve time per second: a bump lasts 0.2 s
constexpr int kPushX[] = {-500, 499};
constexpr float kPushUp = 2100;
constexpr float kCoinVolume = 0.5f;
constexpr float kRemoveAfter = 1;  // seconds after the last hit
}  // namespace

void RepeatableBrick::Start() {
  _hp = Random::RangeInclusive(kHp[0], kHp[1]);
  _targetPosition = transform().position();
  // The bump is added to this stored height, not to the current one, so repeated hits cannot carry
  // the brick upwards.
  _fixedY = _targetPosition.y;
}

void RepeatableBrick::Update() {
  if (_curveTimer >= 1) return;
  // Read afresh each frame: only y is overwritten, and a change of x or z made elsewhere is kept.
  _targetPosition = transform().position();
  _targetPosition.y = _fixedY + kBumpHeight * PingPongCurve.Evaluate(_curveTimer);
  transform().SetPosition(_targetPosition);
  _curveTimer += kBumpRate * Time::deltaTime();
}

void RepeatableBrick::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.collider && collision.collider->gameObject().CompareTag(kPlayerTag)) TakeHit();
}

void RepeatableBrick::TakeHit() {
  // A hit during a bump starts the curve again from 0.
  _curveTimer = 0;
  --_hp;
  const Vec3 from = CoinFountainPos ? CoinFountainPos->transform().position() : transform().position();
  if (GameObject* coin = Instantiate(BounceCoin, from, Quat::Identity())) {
    _coinBody = coin->GetComponent<Rigidbody2D>();
    if (_coinBody)
      _coinBody->AddForce({float(Random::RangeInclusive(kPushX[0], kPushX[1])), kPushUp});
    else
      Log::Warn("RepeatableBrick: the bounce coin has no Rigidbody2D to push");
  }
  if (soundManager::instance) soundManager::instance->PlayClip(kCoinClip, kCoinVolume);
  // With 4 hits drawn, the count goes 3, 2, 1, 0, and only the fourth hit gets past this line.
  if (_hp > 0) return;
  if (_deathParticles) _deathParticles->Emit(1);
  if (_collider) _collider->SetEnabled(false);
  if (_art) _art->SetActive(false);
  Destroy(gameObject(), kRemoveAfter);
}
