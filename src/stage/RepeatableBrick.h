#pragma once
// RepeatableBrick: a coin brick the knight can hit again and again. Each touch by "Player"
// bumps it (4 × PingPongCurve over 0.2 s), throws a bounce coin up out of CoinFountainPos with
// a random sideways push and plays "coinSound". After 4 or 5 hits (drawn before its first
// frame) it bursts, hides its art, switches its collider off and is removed 1 s later.
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

class RepeatableBrick : public sky::Component {
 public:
  sky::Template BounceCoin;                  // needs a Rigidbody2D on its root
  sky::Ref<sky::GameObject> CoinFountainPos;  // where each coin is spawned
  sky::AnimationCurve PingPongCurve;         // bump height factor over time 0..1
  // Scene references of the brick's own parts.
  sky::Ref<sky::ParticleSystem> _deathParticles;
  sky::Ref<sky::GameObject> _art;
  sky::Ref<sky::Collider2D> _collider;

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;

  int hitsLeft() const { return _hp; }
  bool bumping() const { return _curveTimer < 1; }

 private:
  void TakeHit();

  sky::Vec3 _targetPosition;
  float _fixedY = 0;
  float _curveTimer = 1;  // 1 or more: at rest
  sky::Ref<sky::Rigidbody2D> _coinBody;
  int _hp = 5;
};
