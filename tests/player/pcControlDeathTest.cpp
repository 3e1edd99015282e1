// Death and respawn: one death per step, the shield after a respawn, the water raise of the
// fall-stop reference, the clearing of the spawn area, the blink, and a death sequence that
// must not freeze a knight who has already come back.
#include "CaseName.h"
#include "ContactFixture.h"
#include "platform/core/RepeatingCalls.h"
#include "platform/core/Scene.h"
#include "scenes/PropTemplates.h"

using namespace sky;

namespace {
constexpr float kGravity = 15;  // the knight's own gravity scale

class WaterDeathTest : public ContactTest, public ::testing::WithParamInterface<NamedFlag> {};
class WaterRespawnTest : public ContactTest, public ::testing::WithParamInterface<NamedFlag> {};
class DeathSequenceTest : public ContactTest, public ::testing::WithParamInterface<NamedFlag> {};
}  // namespace

TEST_F(ContactTest, SecondDeadlyContactInTheSameStepIsIgnored) {
  pc->moveSpeed = 0;
  Floor("ground");
  Steps(2);
  ASSERT_TRUE(pc->canJump);
  // Two hazards appear on both sides of the knight at once: both contacts begin in one step.
  Thing("hazard", {-1.5f, 2}, {1, 1});
  Thing("hazard", {1.5f, 2}, {1, 1});
  Steps(1);
  EXPECT_TRUE(pc->dead);
  EXPECT_EQ(deaths(), 1);
}

TEST_F(ContactTest, DeathWhileDeadDoesNothing) {
  // Dying in the middle of a bash: its fist stays live for the rest of the second, and a kill
  // zone under the view meets the body as it falls.
  pc->ShoulderBashButton();
  ASSERT_TRUE(pc->fistCollider->enabled());
  ASSERT_EQ(engine->calls().count(), 0);
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  ASSERT_TRUE(pc->dead);
  EXPECT_FALSE(pc->fistCollider->enabled());
  Frames(3);
  Enter(Thing("deathTrigger", {0, 0}, {4, 4}, true));
  Hit(Thing("enemy", {-5, 0}, {1, 1}));
  EXPECT_EQ(deaths(), 1);
  Seconds(1.5f);
  EXPECT_EQ(engine->calls().count(), 1) << "more than one game over";
}

TEST_F(ContactTest, DeadlyContactsDoNothingForFiveSecondsAfterARespawn) {
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  ASSERT_TRUE(pc->dead);
  Seconds(1.5f);
  pc->Respawn();
  Seconds(0.2f);
  ASSERT_FALSE(pc->dead);
  pc->canJump = true;

  for (const char* tag : {"enemy", "hazard"}) {
    SCOPED_TRACE(tag);
    GameObject& deadly = Thing(tag, {5, 40}, {1, 1});
    Hit(deadly);
    EXPECT_FALSE(pc->dead);
    pc->canJump = true;
  }
  Enter(Thing("deathTrigger", {5, 40}, {1, 1}, true));
  EXPECT_FALSE(pc->dead);

  // The shield goes up 0.1 s after the respawn begins.
  Seconds(4.75f);  // 4.95 s after the respawn began
  pc->canJump = true;
  Hit(Thing("hazard", {5, 40}, {1, 1}));
  EXPECT_FALSE(pc->dead);

  Seconds(0.25f);  // 5.2 s
  Hit(Thing("hazard", {5, 40}, {1, 1}));
  EXPECT_TRUE(pc->dead);
}

TEST_F(ContactTest, NothingKillsTheKnightRunningBehindTheMainMenu) {
  // Before Play the floors above already hold enemies, and a valkyrie's bolt can reach the
  // knight on the ground: no death, no game over, until a run has started.
  pc->gameStarted = false;
  Hit(Thing("enemy", {5, 0}, {1, 1}));
  Hit(Thing("hazard", {-5, 0}, {1, 1}));
  Enter(Thing("deathTrigger", {0, 0}, {4, 4}, true));
  player->SendMessage("kill");
  Seconds(1.5f);
  EXPECT_FALSE(pc->dead);
  EXPECT_TRUE(pc->thisCollider->enabled());
  EXPECT_EQ(engine->calls().count(), 0) << "a game over behind the menu";

  pc->gameStarted = true;  // Play
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  EXPECT_TRUE(pc->dead);
}

TEST_F(ContactTest, BehindTheMenuAnEnemyPassesThroughTheKnightInsteadOfPressingItThroughTheGround) {
  // An imp bobbing down from the floor above onto the knight on the ground.
  pc->gameStarted = false;
  pc->moveSpeed = 0;
  GameObject& ground = scene().CreateObject("floor");  // the real pass-through ground
  props::Surface(ground, props::SurfaceKind::Ground, -30, 30);
  Steps(5);
  ASSERT_TRUE(pc->canJump);
  GameObject& imp = Thing("enemy", {0, 9}, {2, 2});
  Rigidbody2D& body = imp.AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  for (int f = 0; f < 60; ++f) {
    body.MovePosition({0, 9 - 0.15f * f});  // down to 0: through the knight's whole height
    Frames(1);
  }
  EXPECT_FALSE(pc->dead);
  EXPECT_GT(player->transform().position().y, -0.2f) << "pressed into the ground";
  Seconds(1);
  EXPECT_GT(player->transform().position().y, -0.2f) << "fell through the ground";

  // In a run the same imp is deadly.
  pc->gameStarted = true;
  body.MovePosition({0, 12});
  Steps(3);
  for (int f = 0; f < 60 && !pc->dead; ++f) {
    body.MovePosition({0, 12 - 0.15f * f});
    Frames(1);
  }
  EXPECT_TRUE(pc->dead);
}

TEST_F(ContactTest, AKnightThatFallsPastTheKillZoneShieldedReachesTheSweeperWholeAndDiesUnshielded) {
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  Seconds(1.5f);
  pc->Respawn();
  Seconds(0.2f);
  ASSERT_FALSE(pc->dead);
  ASSERT_TRUE(pc->invunerable);
  // The sweeper (the stage maker's trigger band under the view) drops onto the knight.
  maker->gameObject().AddComponent<BoxCollider2D>(Vec2{60, 4}).SetTrigger(true);
  maker->transform().SetPosition(player->transform().position());
  Steps(2);
  for (GameObject* part : {player, &pc->fistCollider->gameObject(), &pc->thisCollider->gameObject()})
    EXPECT_FALSE(part->pendingRemoval()) << part->name();
  EXPECT_FALSE(pc->dead);
  Seconds(5);
  EXPECT_TRUE(pc->dead) << "out of the game once the shield is down";
  EXPECT_EQ(deaths(), 1);
}

TEST_P(WaterDeathTest, DyingInWaterRaisesTheFallStopReferenceBy135UntilTheNextRespawn) {
  const bool inWater = GetParam().on;
  if (inWater) Enter(*scene().Spawn(props::Water(), {0, 0, 0}, {}));
  ASSERT_EQ(pc->weightless, inWater);
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  Seconds(1.05f);  // just past the knock-back
  if (!inWater) {
    EXPECT_EQ(start->transform().position().y, 0);
    return;
  }
  const float reference = start->transform().position().y;
  EXPECT_NEAR(reference, player->transform().position().y + 135, 0.5f);  // it has drifted a frame or two

  // The dead body is stopped only once it has fallen 2000 below the raised reference.
  auto fallFrom = [&](float y) {
    player->transform().SetPosition({0, y, 0});
    body->SetGravityScale(kGravity);
    body->SetVelocity({0, -50});
    Frames(1);
    return body->velocity().y == 0 && body->gravityScale() == 0;
  };
  EXPECT_FALSE(fallFrom(reference - 1990));
  EXPECT_TRUE(fallFrom(reference - 2010));

  pc->Respawn();
  EXPECT_EQ(start->transform().position(), maker->respawnPoint);
}
INSTANTIATE_TEST_SUITE_P(Places, WaterDeathTest,
                         ::testing::Values(NamedFlag{"in the air", false}, NamedFlag{"in water", true}), CaseName());

TEST_F(ContactTest, RespawnClearsOnlyLayerNineWithinRadiusTenAndSparesThePlayerTag) {
  const Vec2 point = maker->respawnPoint.xy();
  struct Case {
    const char* name;
    const char* tag;
    Vec2 offset;
    int layer;
    bool cleared;
  };
  const Case cases[] = {
      {"spikes on the point", "hazard", {0, 0}, Layers::kHazards, true},
      {"an enemy just inside the circle", "enemy", {9.4f, 0}, Layers::kHazards, true},
      {"an enemy just outside the circle", "enemy", {11, 0}, Layers::kHazards, false},
      {"a player-tagged shape on the layer", "Player", {2, 0}, Layers::kHazards, false},
      {"a floor on another layer", "ground", {0, -1}, Layers::kDefault, false},
  };
  std::vector<GameObject*> things;
  for (const Case& c : cases) things.push_back(&Thing(c.tag, point + c.offset, {1, 1}, false, c.layer));
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  Seconds(1.5f);

  pc->Respawn();
  for (size_t i = 0; i < things.size(); ++i)
    EXPECT_EQ(things[i]->pendingRemoval(), cases[i].cleared) << cases[i].name;
}

TEST_P(WaterRespawnTest, OutsideWaterLeavesWaterModeAndInsideKeepsIt) {
  const bool waterAtPoint = GetParam().on;
  Enter(*scene().Spawn(props::Water(), {0, 0, 0}, {}));
  if (waterAtPoint) scene().Spawn(props::Water(), maker->respawnPoint, {});
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  Seconds(1.5f);
  pc->Respawn();
  EXPECT_EQ(pc->weightless, waterAtPoint);
}
INSTANTIATE_TEST_SUITE_P(Points, WaterRespawnTest,
                         ::testing::Values(NamedFlag{"dry point", false}, NamedFlag{"water at the point", true}),
                         CaseName());

TEST_F(ContactTest, BlinkingAlwaysEndsWithTheBodyShown) {
  for (float length : {0.05f, 0.1f, 0.35f, 1.f, 5.f}) {
    SCOPED_TRACE(length);
    bool hidden = false;
    pc->StartCoroutine(pc->Blink(length));
    for (int f = 0; f < int(length * 60) + 12; ++f) {
      Frames(1);
      hidden |= !pc->thisBody->activeSelf();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(pc->thisBody->activeSelf());
    // Even a blink that starts with the body already hidden.
    pc->thisBody->SetActive(false);
  }
}

TEST_P(DeathSequenceTest, LastStepLeavesARespawnedKnightAlone) {
  const bool revived = GetParam().on;
  Hit(Thing("hazard", {5, 0}, {1, 1}));
  Seconds(1.5f);
  if (revived) pc->Respawn();
  Seconds(1.6f);  // past the death sequence's last step at 3 s
  if (revived) {
    EXPECT_FALSE(pc->dead);
    EXPECT_EQ(body->gravityScale(), kGravity);
    EXPECT_LT(body->velocity().y, 0);  // falling towards the floor it came back above
  } else {
    EXPECT_TRUE(pc->dead);
    EXPECT_EQ(body->gravityScale(), 0);
    EXPECT_EQ(body->velocity().y, 0);
  }
}
INSTANTIATE_TEST_SUITE_P(Outcomes, DeathSequenceTest,
                         ::testing::Values(NamedFlag{"not revived", false}, NamedFlag{"revived", true}), CaseName());

TEST_F(ContactTest, AKnightWhoseCannonIsRemovedDropsOutOfIt) {
  GameObject* cannon = scene().Spawn(props::DonkeyCannon(), {0, 5, 0}, props::DonkeyCannon().rotation());
  ASSERT_NE(cannon, nullptr);
  Enter(*cannon);
  ASSERT_TRUE(pc->donkeyCannoning);
  scene().Destroy(*cannon);  // swept with its floor
  Frames(2);
  EXPECT_FALSE(pc->donkeyCannoning);
  EXPECT_TRUE(pc->thisBody->activeSelf());
  EXPECT_EQ(body->gravityScale(), kGravity);
  const float y = player->transform().position().y;
  Seconds(0.5f);
  EXPECT_LT(player->transform().position().y, y - 1) << "still hanging where the cannon was";
}

TEST_F(ContactTest, DeathInsideACannonKeptTheKnightInTheCannonAfterRespawn) {
  GameObject* cannon = scene().Spawn(props::DonkeyCannon(), {0, 5, 0}, props::DonkeyCannon().rotation());
  ASSERT_NE(cannon, nullptr);
  Enter(*cannon);
  ASSERT_TRUE(pc->donkeyCannoning);
  ASSERT_FALSE(pc->thisBody->activeSelf());
  Enter(Thing("deathTrigger", {0, 5}, {4, 4}, true));
  ASSERT_TRUE(pc->dead);
  Seconds(1.5f);

  pc->Respawn();
  EXPECT_TRUE(pc->thisBody->activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(pc->donkeyCannoning);
  EXPECT_EQ(body->gravityScale(), kGravity);
  const Vec3 p = player->transform().position();
  EXPECT_GT(Vec3::Distance(p, cannon->transform().position()), 20);  // not pinned to the cannon
  Seconds(5);
  EXPECT_TRUE(pc->thisBody->activeSelf());
}
