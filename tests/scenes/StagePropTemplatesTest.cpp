// The floor props as the scene builds them, met by the real knight under real physics: the
// tags and layers the contact rules and the respawn clearing read, a spike trap that kills
// only while armed, a coin brick hit from below, a ledge that goes after a landing, and a
// spinning cannon the knight climbs into.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerFixture.h"
#include "scenes/StagePropTemplates.h"
#include "stage/RepeatableBrick.h"
#include "stage/SpikePlatform.h"
#include "stage/breakablePlatform.h"
#include "stage/donkeyCannon.h"
#include "stage/platformDecorator.h"

using namespace sky;

namespace {
class StagePropsTest : public PlayerTest {
 protected:
  GameObject& Put(const Template& t, Vec2 at) {
    GameObject* o = scene().Spawn(t, {at.x, at.y, 0}, t.rotation());
    EXPECT_NE(o, nullptr);
    return *o;
  }
  int Live(const std::string& name) {
    int n = 0;
    for (const auto& o : scene().objects()) n += o->name() == name && !o->pendingRemoval();
    return n;
  }
  // The way the knight runs: +1 or -1 along x.
  float Ahead() const { return pc->forwardVector.x * pc->moveSpeed > 0 ? 1.f : -1.f; }
  // Holds the knight still where it stands (it would run off otherwise).
  void Hold() {
    pc->moveSpeed = 0;
    body().SetVelocity({0, 0});
  }
};

int ActiveChildren(GameObject& o) {
  int n = 0;
  for (Transform* c : o.transform().children()) n += c->gameObject().activeSelf();
  return n;
}
}  // namespace

TEST_F(StagePropsTest, EachPropCarriesTheTagAndLayerItsRulesRead) {
  const int hazards = Layers::NameToLayer("Hazards");
  struct Case {
    const Template& templ;
    const char* tagged;  // the object carrying the rule's tag: the root or a named child
    Tag tag;
    int layer;
  };
  const Case cases[] = {
      {stageprops::SpikeTrap(), "spikes", Tags::Hazard, hazards},
      {stageprops::SpikeBall(), "", Tags::Hazard, hazards},
      {stageprops::FireBlock(), "", Tags::DeathTrigger, hazards},
      {stageprops::CoinBrick(), "", Tags::RepeatBrick, hazards},
      {stageprops::BounceCoin(), "pickup", Tags::BounceCoin, hazards},
      {stageprops::BreakableLedge(), "", Tags::Ground, Layers::kDefault},
      {stageprops::BreakableLedge(), "oneWay", Tags::OneWayTrigger, Layers::kDefault},
      {stageprops::RotatingCannon(), "", Tags::DonkeyCannon, Layers::kDefault},
  };
  for (const Case& c : cases) {
    GameObject& root = Put(c.templ, {0, 60});
    GameObject* tagged = *c.tagged ? &root.transform().Find(c.tagged)->gameObject() : &root;
    ASSERT_NE(tagged, nullptr) << c.templ.name();
    EXPECT_EQ(tagged->tag().name(), c.tag.name()) << c.templ.name();
    EXPECT_EQ(tagged->layer(), c.layer) << c.templ.name();
    Component::Destroy(root);
  }
  // The alternatives: one decoration, one coin shape, each coin a pick-up.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Random::Seed(seed);
    EXPECT_EQ(ActiveChildren(Put(stageprops::Decoration(), {0, 60})), 1);
    GameObject& bunch = Put(stageprops::CoinBunch(), {0, 60});
    ASSERT_EQ(ActiveChildren(bunch), 1);
    for (Transform* shape : bunch.transform().children()) {
      if (!shape->gameObject().activeSelf()) continue;
      EXPECT_GE(shape->childCount(), 3);
      for (Transform* coin : shape->children()) EXPECT_TRUE(coin->gameObject().CompareTag(Tags::Coin));
    }
  }
}

// Regression: the tutorial's fire block was one small striped tile that read as nothing. It is
// drawn as a burning block with flickering flames, and its kill zone is what it draws: inside
// the picture, and most of it.
TEST_F(StagePropsTest, TheFireBlockKillsWhereItIsDrawnAndItsFlamesFlicker) {
  GameObject& block = Put(stageprops::FireBlock(), {0, 60});
  const auto* art = block.GetComponent<SpriteRenderer>();
  const auto* box = block.GetComponent<BoxCollider2D>();
  ASSERT_NE(art, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  const Vec2 size = art->sprite.worldSize();
  const Vec2 pivot{art->sprite.pivot.x * size.x, art->sprite.pivot.y * size.y};  // from the art's bottom left
  const Vec2 lo = box->offset() - box->size() * 0.5f + pivot, hi = box->offset() + box->size() * 0.5f + pivot;
  EXPECT_GE(lo.x, 0);
  EXPECT_GE(lo.y, 0);
  EXPECT_LE(hi.x, size.x);
  EXPECT_LE(hi.y, size.y);
  EXPECT_GT(box->size().x * box->size().y, 0.6f * size.x * size.y);
  EXPECT_GT(box->size().x, 3);  // a block you see coming, not a 2-unit tile
  const std::string first = art->sprite.name;
  bool flickered = false;
  for (int f = 0; f < 30 && !flickered; ++f) {
    Frames(1);
    flickered = art->sprite.name != first;
  }
  EXPECT_TRUE(flickered);
}

TEST_F(StagePropsTest, SpikeTrapKillsTheRunnerOnlyWhileArmed) {
  pc->gameStarted = true;  // a run: behind the menu nothing kills the knight
  // Sunk: the knight runs straight over it.
  const float ahead = Ahead();
  GameObject& trap = Put(stageprops::SpikeTrap(), {8 * ahead, 0});
  SpikePlatform& sp = *trap.GetComponent<SpikePlatform>();
  sp.timer = 1e9f;  // hold it where it is put
  sp.spikes->transform().SetLocalPosition({0, -1.2f, 0});
  sp.col->SetEnabled(false);
  Seconds(0.45f);
  EXPECT_GT(pos().x * ahead, 10);  // past it
  EXPECT_FALSE(pc->dead);

  // Armed: running into it is a death.
  Place({3 * ahead, 0.05f});
  sp.spikes->transform().SetLocalPosition({0, 1.2f, 0});
  sp.col->SetEnabled(true);
  Seconds(0.6f);
  EXPECT_TRUE(pc->dead);
}

TEST_F(StagePropsTest, CoinBrickHitFromBelowThrowsACoinUp) {
  Hold();
  Place({0, 0.05f});
  GameObject& brick = Put(stageprops::CoinBrick(), {0, 9});
  Frames(1);
  RepeatableBrick& rb = *brick.GetComponent<RepeatableBrick>();
  const int before = rb.hitsLeft();
  Hold();
  pc->gameStarted = true;
  Tap();
  bool rose = false;
  float coinTop = -100;
  for (int f = 0; f < 50; ++f) {
    Frames(1);
    rose |= brick.transform().position().y > 9.3f;
    for (const auto& o : scene().objects())
      if (o->name() == "bounceCoin" && !o->pendingRemoval()) coinTop = std::max(coinTop, o->transform().position().y);
  }
  EXPECT_EQ(rb.hitsLeft(), before - 1);
  EXPECT_TRUE(rose) << "no bump";
  EXPECT_GT(coinTop, 14) << "the coin should fly well above the brick";
  EXPECT_NEAR(brick.transform().position().y, 9, 1e-4);
}

TEST_F(StagePropsTest, LedgeGoesTwoSecondsAfterTheKnightLandsOnIt) {
  GameObject& ledge = Put(stageprops::BreakableLedge(), {0, 10});
  Frames(1);
  Hold();
  Airborne(13);
  Seconds(0.5f);
  ASSERT_TRUE(ledge.GetComponent<breakablePlatform>()->activated);
  EXPECT_NEAR(pos().y, 10, 0.3f);  // standing on it
  Seconds(1.3f);
  EXPECT_EQ(Live("breakablePlatform"), 1);
  Seconds(0.4f);
  EXPECT_EQ(Live("breakablePlatform"), 0);
}

TEST_F(StagePropsTest, KnightRunsIntoTheSpinningCannon) {
  GameObject& cannon = Put(stageprops::RotatingCannon(), {6 * Ahead(), 1.5f});
  Frames(2);
  const float turnedFrom = cannon.transform().rotationZ();
  Seconds(0.5f);
  EXPECT_TRUE(pc->donkeyCannoning);
  EXPECT_NE(cannon.transform().rotationZ(), turnedFrom);
}
