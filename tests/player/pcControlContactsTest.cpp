// The knight's contact rules by tag: who wins against an enemy, what smashes a block and
// whether it bounces, what a cannon shields from, landing on breakable ground, and that
// score triggers and coins pay exactly once.
#include "CaseName.h"
#include "ContactFixture.h"
#include "platform/core/Scene.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/PropTemplates.h"
#include "stage/IHitPoint.h"

using namespace sky;

namespace {
struct MoveState {
  const char* name;
  bool canJump, stomping, boosting, bashing;
};
void PrintTo(const MoveState& s, std::ostream* os) { *os << s.name; }

void Apply(pcControl& pc, const MoveState& s) {
  pc.canJump = s.canJump;
  pc.ButtStomping = s.stomping;
  pc.RocketBoosting = s.boosting;
  pc.ShoulderBashing = s.bashing;
}

// A bounce zeroes the velocity and pushes up by the jump force over one step, so one step
// later the knight rises fast whatever it was doing before.
constexpr float kFalling = -20;
constexpr float kRisingAfterBounce = 40;

struct EnemyCase {
  MoveState state;
  bool dies, bounces;
};
void PrintTo(const EnemyCase& c, std::ostream* os) { PrintTo(c.state, os); }
const EnemyCase kEnemyCases[] = {
    {{"walking on the ground", true, false, false, false}, true, false},
    {{"in the air", false, false, false, false}, false, true},
    {{"stomping", false, true, false, false}, false, true},
    {{"rocket boosting", false, false, true, false}, false, true},
    {{"cannon flight from the ground", true, false, true, false}, false, true},
    {{"bashing on the ground", true, false, false, true}, false, false},
    {{"bashing in the air", false, false, false, true}, false, false},
};
class EnemyContactTest : public ContactTest, public ::testing::WithParamInterface<EnemyCase> {};

struct BlockCase {
  MoveState state;
  bool smashed, bounces, boostingAfter, stompingAfter;
};
void PrintTo(const BlockCase& c, std::ostream* os) { PrintTo(c.state, os); }
const BlockCase kBlockCases[] = {
    // Standing on the ground with no move the knight only pushes against the block.
    {{"walking on the ground", true, false, false, false}, false, false, false, false},
    {{"jumping into it", false, false, false, false}, true, true, false, false},
    // The boost ends on the bounce.
    {{"rocket boost from the air", false, false, true, false}, true, true, false, false},
    // A cannon entered on the ground: the block breaks and the flight stops dead.
    {{"cannon flight from the ground", true, false, true, false}, true, false, true, false},
    // The stomp stays set so the next floor landing is still a stomp landing.
    {{"stomp", false, true, false, false}, true, true, false, true},
    {{"shoulder bash on the ground", true, false, false, true}, true, false, false, false},
};
class BlockContactTest : public ContactTest, public ::testing::WithParamInterface<BlockCase> {};

class HazardContactTest : public ContactTest, public ::testing::WithParamInterface<MoveState> {};

struct LandingCase {
  const char* name;
  const char* tag;
  bool stomping;
  bool canJumpAfter;
};
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }
const LandingCase kLandingCases[] = {
    {"ground", "ground", false, true},
    {"breakable ground", "breakableGround", false, false},
    {"breakable ground stomping", "breakableGround", true, true},
};
class LandingContactTest : public ContactTest, public ::testing::WithParamInterface<LandingCase> {};

// Parameterised by a tag.
class ScoreTriggerContactTest : public ContactTest, public ::testing::WithParamInterface<std::string> {};
class CoinContactTest : public ContactTest, public ::testing::WithParamInterface<std::string> {};
}  // namespace

TEST_P(EnemyContactTest, IsDefeatedUnlessTheKnightWalksIntoItOnTheGround) {
  const EnemyCase& c = GetParam();
  // The enemy's collider sits on a child of the object that owns its body: the whole enemy goes.
  GameObject& enemy = scene().CreateObject("walker");
  enemy.transform().SetPosition({4, 0, 0});
  enemy.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& hitBox = scene().CreateObject("hitBox", &enemy.transform());
  hitBox.SetTag(Tags::Enemy);
  hitBox.AddComponent<BoxCollider2D>(Vec2{2, 2});
  body->SetVelocity({0, kFalling});
  Apply(*pc, c.state);

  Hit(hitBox);

  EXPECT_EQ(pc->dead, c.dies);
  EXPECT_EQ(enemy.pendingRemoval(), !c.dies);
  EXPECT_EQ(run->score, c.dies ? 0 : 10);
  if (!c.dies) {
    EXPECT_FALSE(pc->ButtStomping);
  }
  if (c.dies) return;  // the knock-back, not a bounce
  Steps(1);
  if (c.bounces) {
    EXPECT_GT(body->velocity().y, kRisingAfterBounce);
  } else {
    EXPECT_LT(body->velocity().y, kFalling + 1);
  }
}
INSTANTIATE_TEST_SUITE_P(Moves, EnemyContactTest, ::testing::ValuesIn(kEnemyCases), CaseName());

TEST_F(ContactTest, EnemyWithoutAParentObjectRemovesItsOwnObject) {
  GameObject& enemy = Thing("enemy", {4, 0}, {2, 2});
  pc->canJump = false;
  Hit(enemy);
  EXPECT_TRUE(enemy.pendingRemoval());
  EXPECT_EQ(run->score, 10);
}

// A hit point the knight's contact reaches through its interface, counting the hits.
class CountedHitPoint : public Component, public IHitPoint {
 public:
  void PlayerHit() override { ++hits; }
  int hits = 0;
};

// Each solid contact with a "bossHitPoint" lands one hit on every hit point of the touched
// object, stops the knight and scores nothing; the hit needs no name to reach it.
TEST_F(ContactTest, ABossHitPointTakesOneHitPerContact) {
  GameObject& point = Thing("bossHitPoint", {4, 0}, {2, 2});
  CountedHitPoint& a = point.AddComponent<CountedHitPoint>();
  CountedHitPoint& b = point.AddComponent<CountedHitPoint>();
  body->SetVelocity({3, -20});
  Hit(point);
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);
  EXPECT_EQ(body->velocity(), Vec2(0, 0));
  Hit(point);
  EXPECT_EQ(a.hits, 2);
  EXPECT_EQ(run->score, 0);
  EXPECT_FALSE(pc->dead);
}

TEST_F(ContactTest, InsideACannonOnlyAKillZoneKills) {
  GameObject* cannon = scene().Spawn(props::DonkeyCannon(), {0, 5, 0}, props::DonkeyCannon().rotation());
  ASSERT_NE(cannon, nullptr);
  Enter(*cannon);
  ASSERT_TRUE(pc->donkeyCannoning);
  GameObject& enemy = Thing("enemy", {0, 5}, {2, 2});
  GameObject& spikes = Thing("hazard", {0, 5}, {2, 2});

  Hit(enemy);
  Hit(spikes);
  EXPECT_FALSE(pc->dead);
  EXPECT_FALSE(enemy.pendingRemoval());
  EXPECT_EQ(run->score, 0);
  EXPECT_EQ(deaths(), 0);

  Enter(Thing("deathTrigger", {0, 5}, {4, 2}, true));
  EXPECT_TRUE(pc->dead);
}

TEST_P(HazardContactTest, KillsInAnyMoveOutsideACannon) {
  Apply(*pc, GetParam());
  Hit(Thing("hazard", {2, 0}, {1, 1}));
  EXPECT_TRUE(pc->dead);
}
INSTANTIATE_TEST_SUITE_P(Moves, HazardContactTest,
                         ::testing::Values(MoveState{"on the ground", true, false, false, false},
                                           MoveState{"stomping", false, true, false, false},
                                           MoveState{"bashing", false, false, false, true}),
                         CaseName());

TEST_P(BlockContactTest, BreakableBlockSmashAndBounceByMove) {
  const BlockCase& c = GetParam();
  GameObject* block = scene().Spawn(props::BreakableBlock(), {10, 4, 0}, Quat::Identity());
  ASSERT_NE(block, nullptr);
  body->SetVelocity({0, kFalling});
  Apply(*pc, c.state);

  Hit(*block);

  EXPECT_EQ(block->pendingRemoval(), c.smashed);
  EXPECT_EQ(run->score, c.smashed ? 2 : 0);
  EXPECT_EQ(pc->RocketBoosting, c.boostingAfter);
  EXPECT_EQ(pc->ButtStomping, c.stompingAfter);
  EXPECT_FALSE(pc->dead);
  Steps(1);
  if (c.bounces) {
    EXPECT_GT(body->velocity().y, kRisingAfterBounce);
  } else if (c.state.boosting) {
    EXPECT_NEAR(body->velocity().y, 0, 5);  // stopped, then one step of gravity
  }
}
INSTANTIATE_TEST_SUITE_P(Moves, BlockContactTest, ::testing::ValuesIn(kBlockCases), CaseName());

TEST_P(LandingContactTest, CountsAsGroundOnlyOnGroundUnlessAMoveIsRunning) {
  const LandingCase& c = GetParam();
  pc->moveSpeed = 0;
  Floor(c.tag);
  player->transform().SetPosition({0, 3, 0});
  pc->canJump = false;
  pc->ButtStomping = c.stomping;
  pc->RocketBoosting = true;
  Seconds(1);

  EXPECT_NEAR(player->transform().position().y, 0, 0.2f);  // it did land
  EXPECT_EQ(pc->canJump, c.canJumpAfter);
  // A landing that counts ends the moves; one that does not leaves them running.
  EXPECT_EQ(pc->RocketBoosting, !c.canJumpAfter);
  EXPECT_EQ(pc->ButtStomping, c.stomping && !c.canJumpAfter);
}
INSTANTIATE_TEST_SUITE_P(Floors, LandingContactTest, ::testing::ValuesIn(kLandingCases), CaseName());

TEST_P(ScoreTriggerContactTest, PaysOnePointOnceAndSwitchesOff) {
  const char* tag = GetParam().c_str();
  pc->moveSpeed = 0;
  body->SetGravityScale(0);
  pc->thisGravityScale = 0;
  // The bash fist overlaps it too, in the same step as the body.
  pc->fistCollider->SetEnabled(true);
  GameObject& points = Thing(tag, {0, 3}, {12, 8}, true);
  points.AddComponent<SpriteRenderer>();
  Steps(3);
  EXPECT_EQ(run->score, 1);
  EXPECT_FALSE(points.GetComponent<Collider2D>()->enabled());
  Steps(30);
  EXPECT_EQ(run->score, 1);
}
INSTANTIATE_TEST_SUITE_P(Tags, ScoreTriggerContactTest, ::testing::Values("floorPoints5", "floorPoints20"), CaseName());

TEST_F(ContactTest, RunningOnFromACrackedStretchOntoGroundCountsAsGround) {
  // A cracked stretch between two stretches of ground, all at one height.
  Thing("ground", {-18, -0.5f}, {24, 1});
  Thing("breakableGround", {0, -0.5f}, {12, 1});
  Thing("ground", {18, -0.5f}, {24, 1});
  pc->gameStarted = true;
  player->transform().SetPosition({-3, 3, 0});
  pc->canJump = false;
  pc->RocketBoosting = true;
  Seconds(0.2f);
  ASSERT_NEAR(player->transform().position().y, 0, 0.2f);
  ASSERT_FALSE(pc->canJump);  // landed on the cracked stretch
  ASSERT_TRUE(pc->RocketBoosting);
  Seconds(0.5f);  // on at 30 units/s: past x = 7.5, every probe over ground
  ASSERT_GT(player->transform().position().x, 9);
  EXPECT_TRUE(pc->canJump);
  EXPECT_FALSE(pc->RocketBoosting);
  EXPECT_EQ(pc->anim->currentStateName(), "pc_NewRun");
}

TEST_P(CoinContactTest, PaysOneCoinWhenTwoOfTheKnightsCollidersOverlapItInOneStep) {
  const char* tag = GetParam().c_str();
  pc->moveSpeed = 0;
  body->SetGravityScale(0);
  pc->fistCollider->SetEnabled(true);
  // A bounce coin's trigger is a child of the coin that flies; the flying coin goes.
  GameObject& flying = scene().CreateObject("bouncingCoin");
  flying.transform().SetPosition({1, 3, 0});
  GameObject& coin = Thing(tag, {1, 3}, {6, 6}, true);
  if (std::string_view(tag) == "bounceCoin") coin.transform().SetParent(&flying.transform());
  const Ref<GameObject> coinLeft = coin, flyingLeft = flying;
  Steps(2);
  Frames(1);
  EXPECT_EQ(coins(), 1);
  EXPECT_FALSE(coinLeft);
  EXPECT_EQ(bool(flyingLeft), std::string_view(tag) == "coin");
}
INSTANTIATE_TEST_SUITE_P(Tags, CoinContactTest, ::testing::Values("coin", "bounceCoin"), CaseName());

// A boss's hand or lowered shield (a boss hit point, an untagged solid) the knight comes to
// rest on lets it jump; a cracked stretch does not: it is there to be stomped through.
TEST_F(ContactTest, RestingOnABossesHandOrShieldLetsTheKnightJumpButNotOnACrackedStretch) {
  struct Case {
    const char* tag;
    bool jumps;
  };
  for (const Case c : {Case{"bossHitPoint", true}, Case{"Untagged", true}, Case{"breakableGround", false}}) {
    SCOPED_TRACE(c.tag);
    GameObject& under = Thing(c.tag, {0, -0.5f}, {40, 1});
    pc->moveSpeed = 0;
    player->transform().SetPosition({0, 2, 0});
    body->SetVelocity({0, 0});
    pc->canJump = false;
    pc->RocketBoosting = true;  // its boost spent
    Seconds(0.5f);
    ASSERT_NEAR(player->transform().position().y, 0, 0.2f);
    EXPECT_EQ(pc->canJump, c.jumps);
    EXPECT_EQ(pc->RocketBoosting, !c.jumps);
    scene().Destroy(under);
    Frames(1);
  }
}
