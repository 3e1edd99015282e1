#pragma once
// ScreenWrapAround: an object that leaves the view on one side comes back on the other, like
// the player character does.
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class ScreenWrapAround : public sky::Component {
 public:
  sky::Vec3 leftBounds;
  sky::Vec3 rightBounds;
  float boundsEase = 1.5f;

  void Awake() override;
  void Update() override;
};
