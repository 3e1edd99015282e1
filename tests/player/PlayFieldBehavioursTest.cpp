// The small behaviours around the knight: the screen wrap's strict margins, a platform that
// is solid again once the knight has left its zone, the clean-up volumes and who they spare,
// and the respawn setter's log lines.
#include "CaseName.h"
#include "ContactFixture.h"
#include "platform/core/Log.h"
#include "player/ScreenWrapAround.h"
#include "player/eraser.h"
#include "player/fullTrashCollector.h"
#include "player/oneWayPlatform.h"
#include "player/respawnSetter.h"

using namespace sky;

namespace {
// Parameterised by the clean-up volume's collider: a trigger or a solid shape.
class TrashCollectorTest : public ContactTest, public ::testing::WithParamInterface<NamedFlag> {};
class EraserTest : public ContactTest, public ::testing::WithParamInterface<NamedFlag> {};
const NamedFlag kTriggerOrSolid[] = {{"trigger", true}, {"solid", false}};
}  // namespace

TEST_F(ContactTest, ScreenWrapMovesOnlyBeyondTheMargin) {
  GameObject& leaf = scene().CreateObject("leaf");
  ScreenWrapAround& wrap = leaf.AddComponent<ScreenWrapAround>();
  const float right = wrap.rightBounds.x + wrap.boundsEase, left = wrap.leftBounds.x - wrap.boundsEase;
  ASSERT_GT(right, left + 10);
  const float hair = 0.001f;
  struct Case {
    const char* name;
    float x, expected;
  };
  const Case cases[] = {
      {"exactly at the right margin", right, right},
      {"a hair beyond it", right + hair, left},
      {"exactly at the left margin", left, left},
      {"a hair beyond it on the left", left - hair, right},
      {"inside the view", 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    leaf.transform().SetPosition({c.x, 7, 2});
    Frames(1);
    EXPECT_EQ(leaf.transform().position(), Vec3(c.expected, 7, 2)) << c.name;
  }
}

TEST_F(ContactTest, OneWayPlatformIsSolidAgainAfterTheKnightLeavesItsZone) {
  pc->moveSpeed = 0;
  body->SetGravityScale(0);
  pc->thisGravityScale = 0;
  GameObject& platform = Thing("ledge", {0, 8}, {10, 1});
  Collider2D& solid = *platform.GetComponent<Collider2D>();
  GameObject& zone = scene().CreateObject("zone", &platform.transform());
  zone.SetLayer(Layers::kOneWayZone);
  zone.transform().SetLocalPosition({0, -4, 0});
  zone.AddComponent<BoxCollider2D>(Vec2{10, 6}).SetTrigger(true);
  oneWayPlatform& way = zone.AddComponent<oneWayPlatform>();
  way.parentCollider = solid;
  ASSERT_EQ(way.pcCollider.get(), pc->thisCollider.get());

  Steps(2);  // the knight's sensor is inside the zone
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(*pc->thisCollider, solid));
  solid.SetEnabled(false);  // as the knight's own pass-through rule may do

  player->transform().SetPosition({0, 20, 0});
  Steps(2);
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(*pc->thisCollider, solid));
  EXPECT_TRUE(solid.enabled());

  // And it holds the knight again: dropped from above, it lands on the ledge.
  body->SetGravityScale(15);
  Seconds(1);
  EXPECT_NEAR(player->transform().position().y, 8.5f, 0.2f);
}

TEST_P(TrashCollectorTest, NeverRemovesThePlayerAndRemovesEverythingElse) {
  const bool trigger = GetParam().on;
  pc->moveSpeed = 0;
  GameObject& bin = Thing("trash", {0, -2}, {60, 2}, trigger);
  bin.AddComponent<fullTrashCollector>();
  // Junk whose collider hangs under the object that owns its body: that owner goes.
  GameObject& junk = scene().CreateObject("junk");
  junk.transform().SetPosition({10, 3, 0});
  junk.AddComponent<Rigidbody2D>().SetGravityScale(5);
  GameObject& shard = scene().CreateObject("shard", &junk.transform());
  shard.AddComponent<BoxCollider2D>(Vec2{1, 1});
  const Ref<GameObject> knight = *player, gone = trigger ? shard : junk;
  Seconds(1.5f);
  EXPECT_TRUE(knight);
  EXPECT_FALSE(gone);
}
INSTANTIATE_TEST_SUITE_P(Volumes, TrashCollectorTest, ::testing::ValuesIn(kTriggerOrSolid), CaseName());

TEST_P(EraserTest, RemovesEvenThePlayerAndSaysItShouldNotHappen) {
  const bool trigger = GetParam().on;
  pc->moveSpeed = 0;
  GameObject& wall = Thing("eraser", {0, -2}, {60, 2}, trigger);
  wall.AddComponent<eraser>();
  const Ref<GameObject> knight = *player;
  Log::Info("before");
  for (int f = 0; f < 60 && knight && !knight->pendingRemoval(); ++f) Frames(1);
  EXPECT_EQ(Log::Last(), "this shouldnt happen");
  Frames(1);
  EXPECT_FALSE(knight);
}
INSTANTIATE_TEST_SUITE_P(Volumes, EraserTest, ::testing::ValuesIn(kTriggerOrSolid), CaseName());

TEST_F(ContactTest, EraserTouchingItsOwnObjectStays) {
  GameObject& wall = Thing("eraser", {30, 0}, {2, 2});
  wall.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& part = scene().CreateObject("part", &wall.transform());
  Collider2D& ownPart = part.AddComponent<BoxCollider2D>(Vec2{1, 1});
  eraser& e = wall.AddComponent<eraser>();

  e.OnTriggerEnter2D(*wall.GetComponent<Collider2D>());
  Collision2D own;
  own.collider = &ownPart;  // a shape on its own body
  e.OnCollisionEnter2D(own);
  EXPECT_EQ(Log::Last(), "this shouldnt happen");
  EXPECT_FALSE(wall.pendingRemoval());
  EXPECT_FALSE(part.pendingRemoval());
}

TEST_F(ContactTest, RespawnSetterOnlyReportsTouches) {
  GameObject& setter = Thing("setter", {0, -2}, {60, 2});
  respawnSetter& s = setter.AddComponent<respawnSetter>();
  const Vec3 pointBefore = maker->respawnPoint;

  Log::Info("before");
  s.OnTriggerEnter2D(*Thing("coin", {40, 0}, {1, 1}, true).GetComponent<Collider2D>());
  EXPECT_EQ(Log::Last(), "before");  // only water is reported
  s.OnTriggerEnter2D(*Thing("weightless", {40, 0}, {1, 1}, true).GetComponent<Collider2D>());
  EXPECT_EQ(Log::Last(), "save trig");

  pc->moveSpeed = 0;
  Seconds(1);  // the knight falls onto it
  EXPECT_EQ(Log::Last(), "save col");
  EXPECT_EQ(maker->respawnPoint, pointBefore);
  EXPECT_EQ(start->transform().position(), Vec3());
}
