// The enemy templates as the fillers spawn them: each with its behaviour, the tag the
// player's rules need on every collider, the layer the respawn clears, one kinematic body
// owning it all, and its class in the dump; an enemy of several colliders goes whole, be it
// defeated by the knight or passed by the sweeper; the spear sees the real knight.
#include <algorithm>
#include <string>
#include <nlohmann/json.hpp>

#include "enemies/EnemyNames.h"
#include "enemies/enemyCannon.h"
#include "enemies/enemySpear.h"
#include "enemies/flyingEnemy.h"
#include "enemies/npcValkyrie.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Tags.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ContactFixture.h"
#include "scenes/EnemyTemplates.h"

using namespace sky;

namespace {
struct Expect {
  const char* name;
  const char* cls;
  Tag tag;
  int colliders;
};
const Expect kTemplates[] = {
    {"walker", "enemy1", Tags::Enemy, 1},          {"spearCarrier", "enemySpear", Tags::Enemy, 1},
    {"imp", "npcImp", Tags::Enemy, 1},             {"rollingSpike", "spikeHazard", Tags::Hazard, 1},
    {"flyingEnemy", "flyingEnemy", Tags::Enemy, 4}, {"shark", "flyingEnemy", Tags::Enemy, 4},
    {"valkyrie", "npcValkyrie", Tags::Enemy, 1},   {"floorCannon", "enemyCannon", Tags::Enemy, 1},
    {"valkyrieShot", "valkyrieBullet", Tags::Hazard, 1}, {"cannonShot", "bullet", Tags::Hazard, 1},
};

bool HasClass(const GameObject& o, std::string_view cls) {
  return std::any_of(o.components().begin(), o.components().end(),
                     [&](const auto& c) { return c->className() == cls; });
}
}  // namespace

using EnemyTemplatesTest = ContactTest;

TEST_F(EnemyTemplatesTest, EveryTemplateCarriesItsClassTagLayerAndOneKinematicBody) {
  ASSERT_EQ(enemies::Templates().size(), 8u);
  const int hazards = Layers::NameToLayer("Hazards");
  float x = -200;
  for (const Expect& e : kTemplates) {
    SCOPED_TRACE(e.name);
    const Template& t = enemies::ByName(e.name);
    ASSERT_TRUE(t);
    GameObject* root = scene().Spawn(t, {x += 40, 200, 0}, t.rotation());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(HasClass(*root, e.cls));
    Rigidbody2D* body = root->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    const auto colliders = root->GetComponentsInChildren<Collider2D>();
    EXPECT_EQ(int(colliders.size()), e.colliders);
    for (Collider2D* c : colliders) {
      EXPECT_EQ(c->gameObject().tag(), e.tag);
      EXPECT_EQ(c->gameObject().layer(), hazards);
      EXPECT_FALSE(c->isTrigger());  // the player's enemy and hazard rules are solid contacts
      EXPECT_EQ(c->attachedRigidbody(), body);
    }
  }
  EXPECT_FALSE(enemies::ByName("dragon"));

  // The dump names each enemy's class among its components, with the class's fields.
  Frames(1);
  const auto dump = nlohmann::json::parse(StateDump::ToJson(scene(), 1));
  for (const Expect& e : kTemplates) {
    const auto& objects = dump["objects"];
    const bool listed = std::any_of(objects.begin(), objects.end(), [&](const auto& o) {
      const auto& comps = o["components"];
      return o["name"] == e.name && std::find(comps.begin(), comps.end(), e.cls) != comps.end();
    });
    EXPECT_TRUE(listed) << e.name;
  }
  EXPECT_TRUE(dump["state"]["enemy1"].contains("travelDirection"));
  EXPECT_TRUE(dump["state"]["enemyCannon"].contains("leftCannon"));
  EXPECT_TRUE(dump["state"]["npcValkyrie"].contains("hasTarget"));
}

TEST_F(EnemyTemplatesTest, ShootersAndTheSpearComeWiredWithTheirShotsAndStates) {
  GameObject& cannon = *scene().Spawn(enemies::FloorCannon(), {0, 100, 0}, Quat::Identity());
  enemyCannon& c = *cannon.GetComponent<enemyCannon>();
  EXPECT_TRUE(c.bullet == enemies::CannonShot());
  EXPECT_TRUE(c.nozzle && c.particles);
  GameObject& valk = *scene().Spawn(enemies::Valkyrie(), {0, 150, 0}, Quat::Identity());
  npcValkyrie& v = *valk.GetComponent<npcValkyrie>();
  EXPECT_TRUE(v.bulletPref == enemies::ValkyrieShot());
  EXPECT_TRUE(v.aimPivot && v.shotPoint && v.anim);
  GameObject& spear = *scene().Spawn(enemies::SpearCarrier(), {0, 200, 0}, Quat::Identity());
  enemySpear& s = *spear.GetComponent<enemySpear>();
  ASSERT_TRUE(s.anim);
  Frames(1);
  EXPECT_TRUE(s.anim->IsInState(EnemyNames::kSpearWalkState));
  s.anim->Play(EnemyNames::kSpearRunState);
  EXPECT_TRUE(s.anim->IsInState(EnemyNames::kSpearRunState));
  ASSERT_TRUE(c.anim);
  c.manualTimer = c.shotTimer;
  Frames(2);
  EXPECT_TRUE(c.anim->IsInState(EnemyNames::kCannonShootState));
  ASSERT_TRUE(c.bulletHolder);
  EXPECT_EQ(c.bulletHolder->name(), "cannonShot");
}

TEST_F(EnemyTemplatesTest, TheSpearSeesTheKnightAndTheKnightDefeatsAFlyerWholeFromTheAir) {
  pc->moveSpeed = 0;
  body->SetGravityScale(0);
  pc->thisGravityScale = 0;
  GameObject& spear = *scene().Spawn(enemies::SpearCarrier(), {0, -300, 0}, Quat::Identity());
  Frames(1);
  enemySpear& s = *spear.GetComponent<enemySpear>();
  s.travelDirection = 0;
  spear.transform().SetPosition({s.travelingRight ? -20.f : 20.f, 0.5f, 0});
  Frames(12);  // the first look-ahead, 0.1 s after its start
  EXPECT_TRUE(s.hasTarget);
  EXPECT_FALSE(pc->dead);
  Component::Destroy(spear);

  // A flyer held still under the falling knight: the stomp takes all of it.
  GameObject& flyer = *scene().Spawn(enemies::FlyingEnemy(), {0, -300, 0}, Quat::Identity());
  Frames(1);
  flyer.GetComponent<flyingEnemy>()->moveSpeed = 0;
  flyer.transform().SetPosition({0.5f, -8, 0});
  const auto parts = flyer.GetComponentsInChildren<Collider2D>();
  std::vector<Ref<GameObject>> all = {flyer};
  for (Collider2D* c : parts) all.push_back(c->gameObject());
  pc->canJump = false;
  body->SetGravityScale(5);
  pc->thisGravityScale = 5;
  const int score = run->score;
  Seconds(1.5f);
  EXPECT_EQ(run->score, score + 10);
  for (const auto& o : all) EXPECT_FALSE(o);
}

TEST_F(EnemyTemplatesTest, TheSweeperPassingOneSegmentTakesTheWholeFlyerOrShark) {
  for (const char* name : {"flyingEnemy", "shark"}) {
    SCOPED_TRACE(name);
    GameObject& fly = *scene().Spawn(enemies::ByName(name), {0, 60, 0}, Quat::Identity());
    Frames(1);
    fly.GetComponent<flyingEnemy>()->moveSpeed = 0;
    const Ref<GameObject> whole = fly, tail = fly.GetComponent<flyingEnemy>()->tail;
    // The stage maker's own sweeper, moved up until it just meets the tail.
    maker->gameObject().AddComponent<BoxCollider2D>(Vec2{4, 2}).SetTrigger(true);
    maker->transform().SetPosition({tail->transform().position().x, 40, 0});
    Frames(2);
    EXPECT_TRUE(whole);
    maker->transform().SetPosition({tail->transform().position().x - 1.5f, 60, 0});
    Frames(4);
    EXPECT_FALSE(tail);
    EXPECT_FALSE(whole);
    Component::Destroy(*maker->gameObject().GetComponent<BoxCollider2D>());
    Frames(1);
  }
}

namespace {
// What the enemy shows: each picture's sprite, whether it is drawn, and where it sits on the
// enemy (an animation moves and scales the parts under the root, a flipbook swaps sprites).
std::string Pose(const GameObject& root) {
  std::string pose;
  for (const SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>(true)) {
    const Transform& t = r->transform();
    pose += r->sprite.name + (r->enabled() ? "+" : "-");
    if (&r->gameObject() != &root) {
      pose += std::to_string(t.localPosition().x) + "," + std::to_string(t.localPosition().y) + "," +
              std::to_string(t.localScale().y);
    }
    pose += ";";
  }
  return pose;
}
}  // namespace

// Regression: walkers walked on the spot and valkyries beat their wings while the run was
// paused. What the pause stops holds its animation too, and picks it up again after; the imp,
// which moves on in a pause, keeps animating.
TEST_F(EnemyTemplatesTest, WhatThePauseStopsHoldsItsAnimationAndWhatMovesOnKeepsIt) {
  const struct {
    const char* name;
    bool holds;
  } cases[] = {{"walker", true},      {"spearCarrier", true}, {"valkyrie", true},
               {"floorCannon", true}, {"cannonShot", true},   {"imp", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& enemy = *scene().Spawn(enemies::ByName(c.name), {0, 60, 0}, Quat::Identity());
    const Ref<GameObject> alive = enemy;
    Frames(1);
    run->paused = true;
    Frames(1);
    const std::string held = Pose(enemy);
    int changes = 0;
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      changes += Pose(enemy) != held;
    }
    if (c.holds) {
      EXPECT_EQ(changes, 0) << held << " became " << Pose(enemy);
    } else {
      EXPECT_GT(changes, 0);
    }
    run->paused = false;
    changes = 0;
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      changes += Pose(enemy) != held;
    }
    EXPECT_GT(changes, 0) << "animates again after the pause";
    ASSERT_TRUE(alive);
    Component::Destroy(enemy);
    Frames(1);
  }
}
