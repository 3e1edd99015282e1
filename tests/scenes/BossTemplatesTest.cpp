// The boss floors as the stage maker stacks them, around the real knight: the boss by floor
// number, a room two floors tall, every weak point wired to its boss and reached by the
// knight's own contact (a jump into the dragon's head, a touch on a crystal), the shots and
// spawns with the tags the knight's rules read, and the dump of both bosses.
#include <cmath>
#include <nlohmann/json.hpp>

#include "enemies/AutoDefense.h"
#include "enemies/BossHitPoint.h"
#include "enemies/DragonBoss.h"
#include "enemies/HitBoxRelay.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "player/ContactFixture.h"
#include "scenes/BossTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "stage/SpawnPointRegister.h"

using namespace sky;

using BossTemplatesTest = ContactTest;

TEST_F(BossTemplatesTest, TheBossFloorHoldsTheDragonOnOddTensAndTheShieldBossOnEvenOnes) {
  float y = 100;
  for (auto [floor, dragon] : {std::pair{10, true}, std::pair{20, false}, std::pair{30, true}, std::pair{60, false}}) {
    SCOPED_TRACE(floor);
    maker->totalFloorCount = floor;
    maker->nextSpawnPoint = {0, y, 0};
    GameObject* root = scene().Spawn(bosses::BossFloor(), {0, y, 0}, Quat::Identity());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponentInChildren<DragonBoss>() != nullptr, dragon);
    EXPECT_EQ(root->GetComponentInChildren<AutoDefense>() != nullptr, !dragon);
    EXPECT_TRUE(root->CompareTag(Tags::Floor));
    EXPECT_FLOAT_EQ(maker->nextSpawnPoint.y, y + bosses::kRoomHeight);  // the next floor over the room
    y += 200;
  }
}

TEST_F(BossTemplatesTest, EveryWeakPointIsASolidBossHitPointWiredToItsBoss) {
  GameObject& dragonRoom = *scene().Spawn(bosses::DragonFloor(), {0, 100, 0}, Quat::Identity());
  GameObject& shieldRoom = *scene().Spawn(bosses::ShieldFloor(), {0, 300, 0}, Quat::Identity());
  Frames(1);
  DragonBoss* dragon = dragonRoom.GetComponentInChildren<DragonBoss>();
  int relays = 0, points = 0;
  for (Collider2D* c : dragonRoom.GetComponentsInChildren<Collider2D>()) {
    if (!c->gameObject().CompareTag(Tags::BossHitPoint)) continue;
    EXPECT_FALSE(c->isTrigger());
    EXPECT_EQ(c->attachedRigidbody(), nullptr);  // the knight's rule reaches the box's own object
    HitBoxRelay* relay = c->gameObject().GetComponent<HitBoxRelay>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->Boss.get(), dragon);
    ++relays;
  }
  EXPECT_EQ(relays, 3);  // the head and both hands
  AutoDefense* shield = shieldRoom.GetComponentInChildren<AutoDefense>();
  for (BossHitPoint* p : shieldRoom.GetComponentsInChildren<BossHitPoint>()) {
    EXPECT_TRUE(p->gameObject().CompareTag(Tags::BossHitPoint));
    EXPECT_EQ(p->boss, static_cast<IBoss*>(shield));
    ++points;
  }
  EXPECT_EQ(points, 4);
  EXPECT_EQ(shield->hitPoints.size(), 4u);
}

TEST_F(BossTemplatesTest, TheKnightHurtsTheDragonByJumpingIntoItsHeadAndTheShieldBossByTouchingACrystal) {
  maker->totalFloorCount = 10;
  GameObject& room = *scene().Spawn(bosses::DragonFloor(), {0, -1, 0}, Quat::Identity());
  DragonBoss& dragon = *room.GetComponentInChildren<DragonBoss>();
  Floor("ground", 0);
  player->transform().SetPosition({0, 0.5f, 0});
  pc->moveSpeed = 0;  // stays under the head
  Frames(10);
  body->AddForce(pc->upVector * pc->jumpForce);
  for (int i = 0; i < 90 && dragon._hitPoints == 5; ++i) Frames(1);
  EXPECT_FLOAT_EQ(dragon._hitPoints, 4);
  EXPECT_TRUE(dragon.hasTarget);

  GameObject& shieldRoom = *scene().Spawn(bosses::ShieldFloor(), {0, 300, 0}, Quat::Identity());
  Frames(1);
  AutoDefense& shield = *shieldRoom.GetComponentInChildren<AutoDefense>();
  GameObject& crystal = shield.hitPoints[0]->gameObject();
  Hit(crystal);  // the knight's solid contact with it beginning
  EXPECT_EQ(shield.hp, 3);
  Frames(1);
  EXPECT_FALSE(shield.hitPoints[0]);  // gone after its one hit
}

TEST_F(BossTemplatesTest, WhatTheBossesSpawnCarriesTheTagsTheKnightReads) {
  struct Case {
    const Template& t;
    const char* part;  // the object whose collider the knight meets
    Tag tag;
  };
  for (const Case& c : {Case{bosses::Fireball(), "fireball", Tags::Hazard}, Case{bosses::BossSpike(), "bossSpike", Tags::Hazard},
                        Case{bosses::PikeMan(), "pikeMan", Tags::Enemy}, Case{bosses::ShowerCoin(), "pickup", Tags::BounceCoin}}) {
    SCOPED_TRACE(c.t.name());
    GameObject* root = scene().Spawn(c.t, {0, 500, 0}, Quat::Identity());
    ASSERT_NE(root, nullptr);
    GameObject* part = root->name() == c.part ? root : &root->transform().Find(c.part)->gameObject();
    EXPECT_TRUE(part->CompareTag(c.tag));
    EXPECT_EQ(root->layer(), Layers::kHazards);  // cleared around a respawn
  }
}

TEST_F(BossTemplatesTest, TheDumpCarriesBothBossesFieldsUnderTheirCodeNames) {
  maker->totalFloorCount = 10;
  scene().Spawn(bosses::DragonFloor(), {0, 100, 0}, Quat::Identity());
  scene().Spawn(bosses::ShieldFloor(), {0, 300, 0}, Quat::Identity());
  Frames(1);
  const auto state = nlohmann::json::parse(StateDump::ToJson(scene(), 1))["state"];
  for (const char* field : {"_hitPoints", "dead", "hasTarget", "shotCooldown", "angle", "shooting", "exitPlatforms"})
    EXPECT_TRUE(state["DragonBoss"].contains(field)) << field;
  EXPECT_EQ(state["DragonBoss"]["_hitPoints"], 5);
  for (const char* field : {"hp", "dead", "targetLocked", "shieldPosition", "currentInterval", "spikedLast"})
    EXPECT_TRUE(state["AutoDefense"].contains(field)) << field;
  EXPECT_EQ(state["AutoDefense"]["hp"], 4);
  EXPECT_EQ(state["AutoDefense"]["shieldPosition"][1], 0);
}

TEST_F(BossTemplatesTest, AFootSoldierDropsOntoTheFloorAndPatrolsItAndABallLandsAndStays) {
  Floor("ground", 200);
  Floor("ground", 300);
  GameObject& soldier = *scene().Spawn(bosses::PikeMan(), {0, 208, 0}, Quat::Identity());
  GameObject& ball = *scene().Spawn(bosses::BossSpike(), {0, 308, 0}, Quat::Identity());
  Seconds(1.5f);
  EXPECT_NEAR(soldier.transform().position().y, 200, 0.1f);  // standing on the floor's top
  EXPECT_NEAR(ball.transform().position().y, 300 + 1.5f, 0.15f);  // round: it rests on its rim whatever its turn
  const float x = soldier.transform().position().x;
  Seconds(0.5f);
  EXPECT_NEAR(std::abs(soldier.transform().position().x - x), 4.5f, 0.5f);  // 9 units a second
  EXPECT_NEAR(soldier.transform().position().y, 200, 0.1f);
}

TEST_F(BossTemplatesTest, TheLidStopsShotsFromTheFloorsAboveAndLeavesTrapsAndTheBossesOwnFire) {
  maker->totalFloorCount = 10;
  scene().Spawn(bosses::DragonFloor(), {0, 100, 0}, Quat::Identity());
  const float lid = 100 + bosses::kLidY;
  scene().Spawn(enemies::ValkyrieShot(), {5, lid + 4, 0}, Quat::FromZ(-90));  // flying down
  GameObject& trap = Thing("hazard", {-5, lid + 1.5f}, {2, 2});  // a floor's trap hanging just over it
  GameObject& fire = *scene().Spawn(bosses::Fireball(), {0, lid - 6, 0}, Quat::FromZ(-90));
  Seconds(0.5f);
  EXPECT_EQ(scene().Find("valkyrieShot"), nullptr);
  EXPECT_FALSE(trap.pendingRemoval());
  EXPECT_TRUE(scene().Find("fireball"));
  EXPECT_LT(fire.transform().position().y, lid - 10);  // flew on down
}

// Nothing the knight can stand on leaves it without a jump: landing on a room's lid grounds it
// and gives back a spent boost, in both rooms.
TEST_F(BossTemplatesTest, AKnightOnARoomsLidStandsOnGroundAndCanJump) {
  for (auto [floor, room] : {std::pair{10, bosses::DragonFloor()}, std::pair{20, bosses::ShieldFloor()}}) {
    SCOPED_TRACE(floor);
    maker->totalFloorCount = floor;
    GameObject& root = *scene().Spawn(room, {0, 100, 0}, Quat::Identity());
    GameObject* lid = scene().Find("lid");
    ASSERT_NE(lid, nullptr);
    const float top = lid->transform().position().y + bosses::kLidBox.y / 2;
    player->transform().SetPosition({20, top + 4, 0});
    body->SetVelocity({0, 0});
    pc->canJump = false;
    pc->RocketBoosting = true;  // its boost spent on the way up
    Frames(40);
    EXPECT_NEAR(player->transform().position().y, top, 0.3f);
    EXPECT_TRUE(pc->canJump);
    EXPECT_FALSE(pc->RocketBoosting);
    scene().Destroy(root);
    Frames(1);
  }
}
