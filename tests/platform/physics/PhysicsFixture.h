#pragma once
// PhysicsTest: an engine test with helpers to build boxes and bodies and to run whole
// physics steps.
#include <string>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

class PhysicsTest : public EngineTest {
 protected:
  sky::GameObject& Box(const std::string& name, sky::Vec2 at, sky::Vec2 size, bool trigger = false) {
    sky::GameObject& o = scene().CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<sky::BoxCollider2D>(size).SetTrigger(trigger);
    return o;
  }
  sky::Rigidbody2D& Body(sky::GameObject& o, float gravityScale = 1) {
    auto& rb = o.AddComponent<sky::Rigidbody2D>();
    rb.SetGravityScale(gravityScale);
    return rb;
  }
  sky::PhysicsWorld& physics() { return engine->physics(); }
  // Runs frames until `n` more physics steps have happened.
  void Steps(int n) {
    const long target = physics().stepCount() + n;
    while (physics().stepCount() < target) Frames(1);
  }
};
