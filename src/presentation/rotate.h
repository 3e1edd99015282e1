#pragma once
// rotate: spins its object by 2 degrees about z after every frame's updates, so the speed
// follows the frame rate (120 degrees a second at 60 frames a second). A coin's slow turn.
#include "platform/core/Component.h"

class rotate : public sky::Component {
 public:
  void LateUpdate() override;
};
