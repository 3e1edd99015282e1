#pragma once
// sceneryManager: scrolls the three layers of background clouds sideways at three speeds, the
// nearest fastest (a parallax), and wraps each layer round when it has left its range. Each
// layer holds its clouds repeated at the distance of its wrap, so the jump does not show.
// Scrolling runs on frame time and ignores the game's pause; the layers restart from the
// scene's layout at each scene load.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

class sceneryManager : public sky::Component {
 public:
  sky::Ref<sky::GameObject> clouds1, clouds2, clouds3;  // the layers' objects, nearest first
  // The layers' current local positions (read from the layers before the first frame).
  sky::Vec3 clouds1target, clouds2target, clouds3target;
  // Per layer: x is the lower limit, y where the layer jumps to when it falls below it.
  sky::Vec2 clouds1MinMax{-60, 60}, clouds2MinMax{-77, 45}, clouds3MinMax{-86, 47};
  float speed = 2;  // units per second of the nearest layer

  // Reads each layer's local position.
  void Start() override;
  // Moves layer 1 by speed, layer 2 by half of it and layer 3 by a fifth, leftwards.
  void Update() override;

  void WriteState(sky::StateWriter& out) const override;
};
