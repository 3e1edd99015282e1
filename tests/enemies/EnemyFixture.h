#pragma once
// EnemyTest: an empty play field for the enemies: a main camera whose view is 50 units wide
// and centred on x = 0, and a run manager for the pause flag. Tests add an enemy on a bare
// object, run its start step with one frame, then drive frames and physics steps.
#include <string>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "run/levelManager.h"

class EnemyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cam = &scene().CreateObject("Main Camera");
    cam->SetTag(sky::Tags::MainCamera);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<sky::Camera>();
    run = &scene().CreateObject("levelManager").AddComponent<levelManager>();
  }

  // An object at `at` carrying a fresh T; its start step runs with the next frame.
  template <class T>
  T& Make(sky::Vec3 at = {}, const std::string& name = "enemy") {
    sky::GameObject& o = scene().CreateObject(name);
    o.transform().SetPosition(at);
    return o.AddComponent<T>();
  }
  // A stand-in for the player character: a static box on the player's layer.
  sky::GameObject& Player(sky::Vec2 at) {
    sky::GameObject& p = scene().CreateObject("pc");
    p.SetTag(sky::Tags::Player);
    p.SetLayer(sky::Layers::NameToLayer("player"));
    p.transform().SetPosition(at);
    p.AddComponent<sky::BoxCollider2D>(sky::Vec2{2, 6});
    return p;
  }
  // Seeds the game's generator so that its next RangeExclusive(lo, hi) draw is `wanted`.
  static void SeedForDraw(int lo, int hi, int wanted) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
      sky::Random::Seed(seed);
      if (sky::Random::RangeExclusive(lo, hi) == wanted) {
        sky::Random::Seed(seed);
        return;
      }
    }
    FAIL() << "no seed draws " << wanted;
  }

  // The view's sides as the enemies take them (about -25 and 25 with the camera at x = 0).
  static float left() { return sky::Camera::main()->ViewportToWorldPoint({0, 1, 0}).x; }
  static float right() { return sky::Camera::main()->ViewportToWorldPoint({1, 1, 0}).x; }
  void Steps(int n) {
    const long target = engine->physics().stepCount() + n;
    while (engine->physics().stepCount() < target) Frames(1);
  }
  long steps() { return engine->physics().stepCount(); }

  sky::GameObject* cam = nullptr;
  levelManager* run = nullptr;
};
