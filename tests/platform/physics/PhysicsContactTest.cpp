#include <cmath>
#include <string>
#include <vector>

#include "ContactLog.h"
#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"

using namespace sky;

TEST_F(PhysicsTest, FallingBodyPassesATriggerAndLandsOnAFloor) {
  GameObject& floor = Box("floor", {0, 0}, {20, 1});
  GameObject& zone = Box("zone", {0, 6}, {20, 2}, true);
  GameObject& ball = Box("ball", {0, 12}, {1, 1});
  Body(ball, 5);
  auto& ballLog = ball.AddComponent<ContactLog>();
  auto& floorLog = floor.AddComponent<ContactLog>();
  auto& zoneLog = zone.AddComponent<ContactLog>();
  Frames(150);

  ASSERT_EQ(ballLog.triggerEnter.size(), 1u);
  ASSERT_EQ(ballLog.triggerExit.size(), 1u);
  EXPECT_EQ(ballLog.triggerEnter[0].other, zone.GetComponent<Collider2D>());
  EXPECT_TRUE(ballLog.StaysEveryStepBetween(ballLog.triggerEnter[0].step, ballLog.triggerExit[0].step));
  // The overlap lasts while the ball's centre falls from 7.5 to 4.5; at 21 to 27 units a second
  // that is about six steps of 0.02 s.
  EXPECT_GT(ballLog.triggerStay.size(), 2u);
  EXPECT_EQ(zoneLog.triggerEnter.size(), 1u);
  EXPECT_EQ(zoneLog.triggerExit.size(), 1u);

  ASSERT_EQ(ballLog.collisionEnter.size(), 1u);
  EXPECT_TRUE(ballLog.collisionExit.empty());
  const Collision2D& hit = ballLog.collisionEnter[0].collision;
  EXPECT_EQ(hit.gameObject, &floor);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The normal points from the other collider towards the receiver, so the ball gets +1 and the
  // floor, in its own log, gets -1.
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.3f);
  EXPECT_GT(hit.relativeVelocity.y, 10);  // the floor comes up at the ball, seen from the ball
  ASSERT_EQ(floorLog.collisionEnter.size(), 1u);
  EXPECT_NEAR(floorLog.collisionEnter[0].collision.normal.y, -1, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 1.f, 0.25f);  // resting on the floor
}

TEST_F(PhysicsTest, NonDynamicShapesReportContactsToo) {
  // A trigger moved by its transform, and a kinematic sweeper moved by its velocity, pass
  // through a static wall: Box2D alone would see neither.
  for (bool kinematic : {false, true}) {
    // Both variants move 0.5 a step (25 units a second x 0.02 s), so in 40 steps the sweeper's
    // centre goes from -6 to 14 and overlaps the wall between about -1.5 and 1.5.
    GameObject& wall = Box("wall", {0, 0}, {2, 2});
    GameObject& sweeper = Box("sweeper", {-6, 0}, {1, 1}, true);
    if (kinematic) {
      Rigidbody2D& rb = Body(sweeper, 0);
      rb.SetBodyType(RigidbodyType2D::Kinematic);
      rb.SetVelocity({25, 0});
    }
    auto& log = sweeper.AddComponent<ContactLog>();
    auto& wallLog = wall.AddComponent<ContactLog>();
    for (int i = 0; i < 40; ++i) {
      if (!kinematic) sweeper.transform().Translate({0.5f, 0});
      Steps(1);
    }
    ASSERT_EQ(log.triggerEnter.size(), 1u) << kinematic;
    ASSERT_EQ(log.triggerExit.size(), 1u) << kinematic;
    EXPECT_EQ(log.triggerEnter[0].other, wall.GetComponent<Collider2D>());
    EXPECT_TRUE(log.StaysEveryStepBetween(log.triggerEnter[0].step, log.triggerExit[0].step)) << kinematic;
    EXPECT_GT(log.triggerStay.size(), 3u);
    EXPECT_EQ(wallLog.triggerEnter.size(), 1u);
    EXPECT_EQ(wallLog.triggerExit.size(), 1u);
    // The next pass builds its pair in the same place; a wall left over from this one would give
    // the new sweeper a second enter.
    Component::Destroy(wall);
    Component::Destroy(sweeper);
    Frames(1);
  }
}

TEST_F(PhysicsTest, StaticSolidsMeetingMakeASolidContact) {
  GameObject& a = Box("a", {0, 0}, {2, 2});
  GameObject& b = Box("b", {5, 0}, {2, 2});
  auto& log = a.AddComponent<ContactLog>();
  Steps(1);
  // b now spans 0.5 to 2.5 while a ends at 1: they overlap by 0.5 in x but by 2 in y, so the
  // shortest way apart is along x.
  b.transform().SetPosition({1.5f, 0});
  Steps(1);
  ASSERT_EQ(log.collisionEnter.size(), 1u);
  EXPECT_EQ(log.collisionEnter[0].collision.gameObject, &b);
  EXPECT_NEAR(std::fabs(log.collisionEnter[0].collision.normal.x), 1, 1e-3f);
  b.transform().SetPosition({5, 0});
  Steps(1);
  EXPECT_EQ(log.collisionExit.size(), 1u);
  EXPECT_TRUE(log.triggerEnter.empty());
}

TEST_F(PhysicsTest, IgnoredPairFallsThroughThenCollidesAgain) {
  GameObject& floor = Box("floor", {0, 0}, {20, 1});
  GameObject& ball = Box("ball", {0, 5}, {1, 1});
  Rigidbody2D& rb = Body(ball, 5);
  auto& log = ball.AddComponent<ContactLog>();
  Physics2D::IgnoreCollision(*ball.GetComponent<Collider2D>(), *floor.GetComponent<Collider2D>());
  Frames(60);
  EXPECT_LT(ball.transform().position().y, -2);
  EXPECT_TRUE(log.collisionEnter.empty());

  Physics2D::IgnoreCollision(*ball.GetComponent<Collider2D>(), *floor.GetComponent<Collider2D>(), false);
  ball.transform().SetPosition({0, 5});
  // Moving the transform keeps the body's velocity, so without this reset the ball would start
  // again at the speed of its first fall.
  rb.SetVelocity({});
  Frames(90);
  EXPECT_EQ(log.collisionEnter.size(), 1u);
  EXPECT_NEAR(ball.transform().position().y, 1.f, 0.25f);

  // Ignoring again while they touch ends the contact, and the ball drops.
  Physics2D::IgnoreCollision(*ball.GetComponent<Collider2D>(), *floor.GetComponent<Collider2D>());
  Frames(30);
  EXPECT_EQ(log.collisionExit.size(), 1u);
  EXPECT_LT(ball.transform().position().y, 0);
}

TEST_F(PhysicsTest, HandlerMayRemoveTheOtherObjectInsideTriggerEnter) {
  GameObject& coin = Box("coin", {0, 3}, {1, 1}, true);
  GameObject& ball = Box("ball", {0, 8}, {1, 1});
  Body(ball, 5);
  auto& log = ball.AddComponent<ContactLog>();
  auto& coinLog = coin.AddComponent<ContactLog>();
  // ContactLog stores the entry before it calls this, so the enter is counted even though the
  // handler destroys the coin. The stored collider pointer must not be followed afterwards; the
  // checks below read only list sizes.
  log.onTriggerEnter = [](Collider2D& other) { Component::Destroy(other.gameObject()); };
  Frames(120);
  EXPECT_EQ(scene().Find("coin"), nullptr);
  EXPECT_EQ(log.triggerEnter.size(), 1u);
  // The removal ends the overlap: the survivor hears of it, the removed side does not.
  EXPECT_EQ(log.triggerExit.size(), 1u);
  // Left in place, the coin would overlap the ball for four or five steps.
  EXPECT_LE(log.triggerStay.size(), 1u);
  (void)coinLog;
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactAtOnce) {
  GameObject& floor = Box("floor", {0, 0}, {20, 1});
  GameObject& ball = Box("ball", {0, 3}, {1, 1});
  Body(ball, 5);
  auto& log = ball.AddComponent<ContactLog>();
  Frames(90);
  ASSERT_EQ(log.collisionEnter.size(), 1u);
  floor.GetComponent<Collider2D>()->SetEnabled(false);
  // No frame runs between the switch and this check: the exit has to be delivered from within
  // SetEnabled.
  EXPECT_EQ(log.collisionExit.size(), 1u);
  EXPECT_EQ(log.collisionExit[0].collision.gameObject, &floor);
  Frames(30);
  EXPECT_LT(ball.transform().position().y, 0);
  EXPECT_EQ(log.collisionEnter.size(), 1u);
}

TEST_F(PhysicsTest, MirroringAChildColliderKeepsItsContact) {
  // A player turning round flips its scale: the shapes are rebuilt, the contact goes on.
  GameObject& floor = Box("floor", {0, 0}, {20, 1});
  GameObject& player = scene().CreateObject("player");
  player.transform().SetPosition({0, 3});
  Body(player, 5);
  GameObject& feet = scene().CreateObject("feet", &player.transform());
  feet.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetOffset({0.5f, 0});
  // The collider sits on the child, but the log is on the parent that holds the body: contacts of
  // the child's shape reach the body's object.
  auto& log = player.AddComponent<ContactLog>();
  Frames(90);
  ASSERT_EQ(log.collisionEnter.size(), 1u);
  EXPECT_EQ(log.collisionEnter[0].collision.gameObject, &floor);
  const Rect before = feet.GetComponent<Collider2D>()->bounds();
  // The offset of 0.5 puts the feet at x 0 to 1, and the flip turns that into -1 to 0. Both ranges
  // lie over the floor, so the ball of contact is never lifted off it.
  player.transform().SetLocalScale({-1, 1, 1});
  Frames(10);
  const Rect after = feet.GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(before.x, 0, 0.01f);
  EXPECT_NEAR(after.x, -1, 0.01f);
  EXPECT_EQ(log.collisionEnter.size(), 1u);
  EXPECT_TRUE(log.collisionExit.empty());
}

TEST_F(PhysicsTest, PairsOfNonDynamicShapesEndOnlyWithTheirOwnShapes) {
  // Two static triggers over a row of five static walls and over each other: ten pairs,
  // interleaved in the list of pairs. A wall that goes ends its two pairs; a trigger switched
  // off ends its own and no other.
  std::vector<GameObject*> walls;
  for (int i = 0; i < 5; ++i) walls.push_back(&Box("wall" + std::to_string(i), {float(i) * 2, 0}, {1.5f, 1}));
  GameObject& wide = Box("wide", {4, 0}, {12, 3}, true);
  GameObject& narrow = Box("narrow", {4, 0}, {5, 3}, true);  // over walls 1 to 3
  auto& wideLog = wide.AddComponent<ContactLog>();
  auto& narrowLog = narrow.AddComponent<ContactLog>();
  Steps(2);
  ASSERT_EQ(wideLog.triggerEnter.size(), 6u);  // the walls and the other trigger
  ASSERT_EQ(narrowLog.triggerEnter.size(), 4u);

  const Collider2D* gone = walls[2]->GetComponent<Collider2D>();  // compared, never read
  Component::Destroy(*walls[2]);
  Steps(2);
  ASSERT_EQ(wideLog.triggerExit.size(), 1u);
  ASSERT_EQ(narrowLog.triggerExit.size(), 1u);
  EXPECT_EQ(wideLog.triggerExit[0].other, gone);
  EXPECT_EQ(narrowLog.triggerExit[0].other, gone);

  wide.GetComponent<Collider2D>()->SetEnabled(false);
  ASSERT_EQ(wideLog.triggerExit.size(), 6u);
  for (Collider2D* other : {walls[0]->GetComponent<Collider2D>(), walls[1]->GetComponent<Collider2D>(),
                            walls[3]->GetComponent<Collider2D>(), walls[4]->GetComponent<Collider2D>(),
                            narrow.GetComponent<Collider2D>()}) {
    int exits = 0;
    for (const auto& e : wideLog.triggerExit) exits += e.other == other;
    EXPECT_EQ(exits, 1) << other->gameObject().name();
  }
  ASSERT_EQ(narrowLog.triggerExit.size(), 2u);
  EXPECT_EQ(narrowLog.triggerExit[1].other, wide.GetComponent<Collider2D>());
  const size_t staysBefore = narrowLog.triggerStay.size();
  Steps(3);
  EXPECT_EQ(narrowLog.triggerExit.size(), 2u);  // still over walls 1 and 3
  EXPECT_EQ(narrowLog.triggerStay.size(), staysBefore + 3 * 2);
}

TEST_F(PhysicsTest, RipplingPartOfAKinematicBodyKeepsItsContactWithAStaticTrigger) {
  // A flyer's segment moves against its body in every step, so its shape is set anew each time:
  // its contact with a zone it stays in neither ends nor begins again.
  GameObject& zone = Box("zone", {0, 0}, {10, 10}, true);
  GameObject& flyer = scene().CreateObject("flyer");
  Body(flyer, 0).SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& segment = scene().CreateObject("segment", &flyer.transform());
  segment.AddComponent<BoxCollider2D>(Vec2{1, 1});
  auto& log = zone.AddComponent<ContactLog>();
  Steps(2);
  ASSERT_EQ(log.triggerEnter.size(), 1u);
  for (int i = 0; i < 20; ++i) {
    segment.transform().SetLocalPosition({0, 0.2f * float(i % 5), 0});
    Steps(1);
  }
  EXPECT_EQ(log.triggerEnter.size(), 1u);
  EXPECT_TRUE(log.triggerExit.empty());
  segment.transform().SetLocalPosition({0, 8, 0});  // out of the zone
  Steps(2);
  EXPECT_EQ(log.triggerExit.size(), 1u);
}

TEST_F(PhysicsTest, RipplingPartsOfTwoFlyersKeepTheirContactsWhileTheyTouchAndEndThemOnce) {
  // Two flyers' segments reshaped in the same steps overlap each other and a zone: their pair is
  // met from both sides each step yet begins once; each contact ends once, in the step it stops.
  GameObject& zone = Box("zone", {0, 0}, {10, 10}, true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  GameObject* segments[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& flyer = scene().CreateObject("flyer" + std::to_string(i));
    flyer.transform().SetPosition({float(i) * 0.5f, 0});
    Body(flyer, 0).SetBodyType(RigidbodyType2D::Kinematic);
    segments[i] = &scene().CreateObject("segment", &flyer.transform());
    segments[i]->AddComponent<BoxCollider2D>(Vec2{1, 1});
  }
  auto& log = segments[0]->AddComponent<ContactLog>();
  Steps(2);
  ASSERT_EQ(zoneLog.triggerEnter.size(), 2u);
  ASSERT_EQ(log.collisionEnter.size(), 1u);
  for (int i = 0; i < 20; ++i) {
    for (GameObject* s : segments) s->transform().SetLocalPosition({0, 0.2f * float(i % 5), 0});
    Steps(1);
  }
  EXPECT_EQ(zoneLog.triggerEnter.size(), 2u);
  EXPECT_TRUE(zoneLog.triggerExit.empty());
  EXPECT_EQ(log.collisionEnter.size(), 1u);
  EXPECT_TRUE(log.collisionExit.empty());
  // The second one rises out of the zone and away from the first, which goes on rippling.
  segments[1]->transform().SetLocalPosition({0, 9, 0});
  segments[0]->transform().SetLocalPosition({0, 0.4f, 0});
  Steps(1);
  const long parted = physics().stepCount();
  ASSERT_EQ(log.collisionExit.size(), 1u);
  EXPECT_EQ(log.collisionExit[0].step, parted);
  ASSERT_EQ(zoneLog.triggerExit.size(), 1u);
  EXPECT_EQ(zoneLog.triggerExit[0].other, segments[1]->GetComponent<Collider2D>());
  for (int i = 0; i < 5; ++i) {
    segments[0]->transform().SetLocalPosition({0, 0.2f * float(i), 0});
    Steps(1);
  }
  EXPECT_EQ(zoneLog.triggerExit.size(), 1u);
  EXPECT_EQ(log.collisionEnter.size(), 1u);
}

TEST_F(PhysicsTest, StaysReachAHandlerAddedToAnObjectThatHadNone) {
  // Objects none of whose components handle stays are passed by; a component with a handler
  // added later gets them from the next step on.
  struct Plain : Component {};
  GameObject& zone = Box("zone", {0, 0}, {4, 4}, true);
  Box("rock", {0, 0}, {1, 1});
  zone.AddComponent<Plain>();
  Steps(3);
  auto& log = zone.AddComponent<ContactLog>();
  Steps(4);
  EXPECT_EQ(log.triggerStay.size(), 4u);
}
