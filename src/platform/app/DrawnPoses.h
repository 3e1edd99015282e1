#pragma once
// DrawnPoses: where a frame draws the bodies physics moves. Physics steps every 0.02 s and
// frames come every 1/60 s, so a frame falls between two steps; drawing each moving body at
// its last step's position would show it standing still in one frame of six. Instead a frame
// draws each body between its last two physics states, `blend` of the way along its last
// step (blend = the time the fixed-step accumulator holds, over one step): every frame moves
// smoothly, at most one step behind the simulation. The rules, forces and timings of the game
// stay on the fixed step; only what is drawn (and the dump's object positions) moves.
//
// Show moves the bodies' transforms (their children come along) for the time of a draw;
// Restore puts every transform back exactly. Nothing else may run in between.
#include <vector>

#include "platform/core/Transform.h"

namespace sky {

class PhysicsWorld;

class DrawnPoses {
 public:
  void Show(const PhysicsWorld& physics, float blend);
  void Restore();

 private:
  struct Saved {
    Transform* transform;
    Vec3 localPosition;
    Quat localRotation;
  };
  std::vector<Saved> saved_;
};

}  // namespace sky
