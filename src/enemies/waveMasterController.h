#pragma once
// waveMasterController: a strip of scenery that slides sideways 15 units a second and jumps
// back every 104.5 units, so a repeating strip (waves) seems to scroll without end. It keeps
// moving while the run is paused.
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class waveMasterController : public sky::Component {
 public:
  void Start() override;
  void Update() override;
  void WriteState(sky::StateWriter& out) const override;

  sky::Vec3 targetPos;  // the local position it sets every frame

  static constexpr float kSpeed = 15;
  static constexpr float kRepeat = 104.5f;
};
