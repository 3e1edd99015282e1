#pragma once
// HeightByPart: a panel whose height follows whether one of its parts is shown: `tall`
// while the part is active, `low` otherwise, so a panel that loses its largest part (the
// game-over panel once its revive offer ends) closes up instead of keeping an empty middle.
// Sets its object's RectTransform height after every Update; it times nothing itself.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class HeightByPart : public sky::Component {
 public:
  sky::Ref<sky::GameObject> part;
  float tall = 0, low = 0;

  void LateUpdate() override;
};
