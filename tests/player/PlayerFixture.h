#pragma once
// PlayerTest: the knight as the level builds it, standing on a wide solid floor (top at y = 0)
// under a main camera 50 units wide centred on x = 0, with a levelManager for the pause
// events. Helpers script touches, place trigger volumes and run whole physics steps.
#include <string>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Tags.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputControl.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "player/pcControl.h"
#include "run/levelManager.h"
#include "scenes/PlayerTemplate.h"

class PlayerTest : public EngineTest {
 protected:
  // Velocity change of one 0.02 s physics step under the knight's gravity scale of 15.
  static constexpr float kStepGravity = 9.81f * 15 * 0.02f;

  void SetUp() override {
    EngineTest::SetUp();
    // As in the level: the pass-through sensor meets only the pass-through zones.
    for (int layer = 0; layer < sky::Layers::kCount; ++layer)
      sky::Physics2D::IgnoreLayerCollision(sky::Layers::kPlayerSensor, layer, layer != sky::Layers::kOneWayZone);
    scene().Batch([this] {
      sky::GameObject& cam = scene().CreateObject("Main Camera");
      cam.SetTag(sky::Tags::MainCamera);
      cam.transform().SetPosition({0, 30, -10});
      cam.AddComponent<sky::Camera>();

      lm = &scene().CreateObject("levelManager").AddComponent<levelManager>();

      sky::GameObject& floor = scene().CreateObject("floor");
      floor.SetTag(sky::Tags::Ground);
      floor.transform().SetPosition({0, -1, 0});
      floor.AddComponent<sky::BoxCollider2D>(sky::Vec2{400, 2});

      sky::GameObject& start = scene().CreateObject("starterRespawnPoint");
      pcObject = &scene().CreateObject("pc");
      pcObject->transform().SetPosition({0, 0.05f, 0});
      BuildPlayer(*pcObject);
      pc = pcObject->GetComponent<pcControl>();
      pc->starterRespawnPoint = start;
    });
    Frames(1);  // Start: bounds, facing, authored gravity
    Steps(10);  // settle on the floor
  }

  sky::Rigidbody2D& body() { return *pc->thisRigidbody; }
  sky::Vec3 pos() const { return pcObject->transform().position(); }
  void Place(sky::Vec2 at) { pcObject->transform().SetPosition({at.x, at.y, 0}); }
  // Puts the character in the air, clear of the floor, with no grounded flag.
  void Airborne(float height = 200) {
    Place({0, height});
    body().SetVelocity({0, 0});
    pc->canJump = false;
  }

  // A static box at `at` (a trigger unless `solid`), tagged, optionally turned about z.
  sky::GameObject& Volume(const std::string& tag, sky::Vec2 at, sky::Vec2 size, bool solid = false,
                          float degrees = 0) {
    sky::GameObject& o = scene().CreateObject(tag);
    o.SetTag(sky::Tag::Named(tag));
    o.transform().SetPosition({at.x, at.y, 0});
    o.transform().SetRotation(sky::Quat::FromZ(degrees));
    o.AddComponent<sky::BoxCollider2D>(size).SetTrigger(!solid);
    return o;
  }

  // --- Touches on finger `finger`, one frame per event (a touch shows Began for a frame) ---
  void Down(sky::Vec2 at, int finger = 0) { Event(sky::InputControl::RawKind::Down, at, finger); }
  void MoveTo(sky::Vec2 at, int finger = 0) { Event(sky::InputControl::RawKind::Move, at, finger); }
  void Up(sky::Vec2 at, int finger = 0) { Event(sky::InputControl::RawKind::Up, at, finger); }
  void Cancel(sky::Vec2 at, int finger = 0) { Event(sky::InputControl::RawKind::Cancel, at, finger); }
  void Tap(sky::Vec2 at = kTouchPoint, int finger = 0) {
    Down(at, finger);
    Up(at, finger);
  }
  // Down, one move by `d` pixels, release there.
  void Drag(sky::Vec2 d, sky::Vec2 from = kTouchPoint) {
    Down(from);
    MoveTo(from + d);
    Up(from + d);
  }

  // Runs frames until `n` more physics steps have happened.
  void Steps(int n) {
    const long target = engine->physics().stepCount() + n;
    while (engine->physics().stepCount() < target) Frames(1);
  }
  // Runs frames for `seconds` of game time.
  void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

  static constexpr sky::Vec2 kTouchPoint{360, 800};

  levelManager* lm = nullptr;
  sky::GameObject* pcObject = nullptr;
  pcControl* pc = nullptr;

 private:
  void Event(sky::InputControl::RawKind kind, sky::Vec2 at, int finger) {
    sky::InputControl::Push({kind, finger, at, true});
    Frames(1);
  }
};
