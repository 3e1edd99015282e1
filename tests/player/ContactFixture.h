#pragma once
// ContactTest: a small play field around the knight for its contact, death and respawn rules:
// a camera, a run manager, a stage maker (only for its respawn point), the respawn marker and
// the knight itself standing on nothing. Tests add floors, enemies and props, then either run
// real physics steps or hand the knight a contact directly when the exact move state matters.
#include <string>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/PlayerTemplate.h"
#include "stage/stageMaker.h"

class ContactTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);  // no tutorial floors from the stage maker
    // As in the level: the pass-through sensor meets only the zones that watch it.
    for (int layer = 0; layer < sky::Layers::kCount; ++layer)
      sky::Physics2D::IgnoreLayerCollision(sky::Layers::kPlayerSensor, layer, layer != sky::Layers::kOneWayZone);

    sky::GameObject& cam = scene().CreateObject("Main Camera");
    cam.SetTag(sky::Tags::MainCamera);
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<sky::Camera>();

    run = &scene().CreateObject("levelManager").AddComponent<levelManager>();

    maker = &scene().CreateObject("stageMaker").AddComponent<stageMaker>();
    maker->floorCount = maker->floorMax;  // places no floors
    maker->respawnPoint = {0, 40, 0};

    start = &scene().CreateObject("starterRespawnPoint");
    peg = &scene().CreateObject("respawnPeg");
    peg->SetActive(false);

    player = &scene().CreateObject("pc");
    player->transform().SetPosition({0, 0, 0});
    BuildPlayer(*player);
    pc = player->GetComponent<pcControl>();
    pc->starterRespawnPoint = *start;
    pc->respawnPeg = *peg;
    pc->gameStarted = true;  // a run is under way (behind the menu the knight cannot die)
    body = player->GetComponent<sky::Rigidbody2D>();
    Frames(1);  // Start: bounds, gravity scale, respawn point
  }

  // A static object with one box collider and a tag.
  sky::GameObject& Thing(const std::string& tag, sky::Vec2 at, sky::Vec2 size, bool trigger = false,
                         int layer = sky::Layers::kDefault) {
    sky::GameObject& o = scene().CreateObject(tag + "Object");
    o.SetTag(sky::Tag::Named(tag));
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<sky::BoxCollider2D>(size).SetTrigger(trigger);
    return o;
  }
  // A floor whose top is at `top`, wide enough for the knight to stand anywhere near x = 0.
  sky::GameObject& Floor(const std::string& tag, float top = 0) { return Thing(tag, {0, top - 0.5f}, {40, 1}); }

  // Hands the knight a solid contact with `other`'s collider, as the physics step would.
  void Hit(sky::GameObject& other) {
    sky::Collision2D c;
    c.collider = other.GetComponent<sky::Collider2D>();
    c.otherCollider = pc->thisCollider.get();
    c.gameObject = &other;
    c.rigidbody = c.collider->attachedRigidbody();
    pc->OnCollisionEnter2D(c);
  }
  void Enter(sky::GameObject& trigger) { pc->OnTriggerEnter2D(*trigger.GetComponent<sky::Collider2D>()); }

  // Runs frames until `n` more physics steps have happened.
  void Steps(int n) {
    const long target = engine->physics().stepCount() + n;
    while (engine->physics().stepCount() < target) Frames(1);
  }
  void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

  int coins() const { return sky::Prefs::GetInt(PrefKeys::kCoins, 0); }
  int deaths() const { return engine->sequences().countOf(*pc, "Death"); }

  levelManager* run = nullptr;
  stageMaker* maker = nullptr;
  sky::GameObject* start = nullptr;
  sky::GameObject* peg = nullptr;
  sky::GameObject* player = nullptr;
  pcControl* pc = nullptr;
  sky::Rigidbody2D* body = nullptr;
};
