#pragma once
// FollowLight2d: every frame its object takes the world position (x, y and z) of `toFollow`.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class FollowLight2d : public sky::Component {
 public:
  sky::Ref<sky::GameObject> toFollow;

  void Update() override;
};
