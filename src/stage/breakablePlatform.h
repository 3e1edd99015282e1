#pragma once
// breakablePlatform: a platform that gives way. The first touch by "Player" starts it: its
// shake group jitters by up to `shakeRange` on x and y every frame, and 2 s after the landing
// (game time, not held by the pause) the platform is removed. Later landings change nothing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

class breakablePlatform : public sky::Component {
 public:
  bool activated = false;
  float timer = 2;          // life left after activation, seconds
  float shakeRange = 0.15f;
  sky::Ref<sky::GameObject> shakeGroup;  // the part that shakes

  void Update() override;
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;

 private:
  sky::Vec3 originalPos;
  sky::Vec3 shakePos;
};
