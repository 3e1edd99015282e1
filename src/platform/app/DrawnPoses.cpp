#include "platform/app/DrawnPoses.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace sky {

void DrawnPoses::Show(const PhysicsWorld& physics, float blend) {
  Restore();
  const float back = 1.f - std::clamp(blend, 0.f, 1.f);
  struct Target {
    Transform* transform;
    Vec3 position;
    float degrees;
    bool turns;
  };
  // Every target comes from the poses as physics left them, before any is moved: a body
  // under another body has a motion of its own.
  std::vector<Target> targets;
  for (Rigidbody2D* rb : physics.bodies()) {
    const Vec2 motion = rb->lastStepMotion();
    const float turn = rb->lastStepTurn();
    if ((motion.x == 0 && motion.y == 0 && turn == 0) || !rb->isActiveAndEnabled()) continue;
    Transform& t = rb->transform();
    saved_.push_back({&t, t.localPosition(), t.localRotation()});
    const Vec3 p = t.position();
    targets.push_back({&t, {p.x - motion.x * back, p.y - motion.y * back, p.z}, t.rotationZ() - turn * back, turn != 0});
  }
  for (const Target& target : targets) {
    target.transform->SetPosition(target.position);
    if (target.turns) target.transform->SetRotation(Quat::FromZ(target.degrees));
  }
}

void DrawnPoses::Restore() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    it->transform->SetLocalPosition(it->localPosition);
    it->transform->SetLocalRotation(it->localRotation);
  }
  saved_.clear();
}

}  // namespace sky
