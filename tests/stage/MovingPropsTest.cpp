// The props that move or break: the spike row's cycle and its collider, the coin brick's
// hits, bump and end, the breakable platform's 2 s, and the donkey cannon's spin and arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "EngineFixture.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/SceneKit.h"
#include "stage/RepeatableBrick.h"
#include "stage/SpikePlatform.h"
#include "stage/breakablePlatform.h"
#include "stage/donkeyCannon.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
class MovingPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject& knight = scene().CreateObject("knight");
    knight.SetTag(Tags::Player);
    knight.transform().SetPosition({0, -50, 0});  // out of everyone's way: touches are sent by hand
    knightBox = &kit::AddBox(knight, {1, 1});
    GameObject& other = scene().CreateObject("rock");
    other.SetTag(Tags::Ground);
    other.transform().SetPosition({0, -80, 0});
    rockBox = &kit::AddBox(other, {1, 1});
  }
  Collision2D Touch(Collider2D* by) {
    Collision2D c;
    c.collider = by;
    c.gameObject = &by->gameObject();
    return c;
  }
  int Live(const std::string& name) {
    int n = 0;
    for (const auto& o : scene().objects()) n += o->name() == name && !o->pendingRemoval();
    return n;
  }
  Collider2D* knightBox = nullptr;
  Collider2D* rockBox = nullptr;
};

// The bump: up to a quarter and back to rest at 0.8, so a finished bump sits exactly at rest.
AnimationCurve Bump() {
  return AnimationCurve({{0, 0}, {0.4f, 0.25f}, {0.8f, 0}, {1, 0}}, CurveInterpolation::Linear);
}
}  // namespace

// The row sinks below the floor's surface with its box: armed while it stands up, harmless from
// its first step down (a knight jumping up through the floor met spikes it never saw).
TEST_F(MovingPropsTest, SpikeColliderIsOnExactlyWhileTheRowStandsUp) {
  GameObject& platform = scene().CreateObject("spikePlatform");
  SpikePlatform& sp = platform.AddComponent<SpikePlatform>();
  GameObject& row = kit::Child(platform, "row", {0, 1.2f, 0});
  Collider2D& col = kit::AddBox(row, {6, 1}, {}, true);
  sp.spikes = row;
  sp.col = col;
  ASSERT_FALSE(sp.directionSwitch);

  // Walk ten seconds and keep, per frame, where the row is and whether it can kill.
  int restFrames = 0, rests = 0, bottoms = 0, tops = 0;
  float lastY = 1.2f;
  for (int f = 0; f < 600; ++f) {
    Frames(1);
    const float y = row.transform().localPosition().y;
    if (Time::realtimeSinceStartup() <= 2) {
      EXPECT_EQ(y, 1.2f) << "moved before its first rest ended";
    }
    const bool atTop = std::fabs(y - 1.2f) < 0.001f, atBottom = std::fabs(y + 1.2f) < 0.001f;
    if (atBottom && lastY != y) ++bottoms;
    if (atTop && lastY != y) ++tops;
    EXPECT_EQ(col.enabled(), atTop) << "frame " << f << " y " << y;
    if (y == lastY && (atTop || atBottom)) {
      ++restFrames;
    } else if (restFrames) {
      if (Time::realtimeSinceStartup() > 2.5) {
        EXPECT_NEAR(restFrames / 60.0, 2.0, 2.0 / 60) << "a rest at frame " << f;
        ++rests;
      }
      restFrames = 0;
    }
    EXPECT_LE(std::fabs(y - lastY), 10.f / 60 + 1e-4f);  // 10 units a second at most
    lastY = y;
  }
  EXPECT_GE(bottoms, 2);  // down first, then up, down, ...
  EXPECT_GE(tops, 2);
  EXPECT_GE(rests, 3);

  // Without a row nothing moves or breaks.
  scene().CreateObject("bare").AddComponent<SpikePlatform>();
  Frames(200);
}

// The tell: the floor cracks over a sunk row from half a second before it rises until it
// stands up (its rise takes a quarter of a second), and never while it stands or sinks.
TEST_F(MovingPropsTest, ASpikeTrapCracksHalfASecondBeforeItsRowRisesAndUntilItStands) {
  GameObject& platform = scene().CreateObject("spikePlatform");
  SpikePlatform& sp = platform.AddComponent<SpikePlatform>();
  GameObject& row = kit::Child(platform, "row", {0, 1.2f, 0});
  sp.col = kit::AddBox(row, {6, 1}, {}, true);
  sp.spikes = row;
  sp.glow = kit::Child(platform, "cracks");
  sp.housing = kit::Child(platform, "housing");
  int litBeforeRise = 0, rises = 0, shaken = 0;
  bool wasLit = false;
  float lastY = 1.2f;
  for (int f = 0; f < 600; ++f) {
    Frames(1);
    const float y = row.transform().localPosition().y;
    const bool lit = sp.glow->activeSelf();
    if (lit && sp.housing->transform().localPosition().x != 0) ++shaken;
    if (!lit) {
      EXPECT_EQ(sp.housing->transform().localPosition().x, 0) << "frame " << f;
    }
    if (y > lastY && lastY <= -1.2f + 1e-3f) {  // the row leaves the bottom
      ++rises;
      EXPECT_TRUE(wasLit) << "rose unannounced at frame " << f;
      EXPECT_NEAR(litBeforeRise / 60.0, SpikePlatform::kLead, 1.5 / 60) << "frame " << f;
    }
    if (y > lastY && !sp.col->enabled()) {
      EXPECT_TRUE(lit) << "rising dark at frame " << f;
    }
    if (y < lastY || sp.col->enabled()) {
      EXPECT_FALSE(lit) << "lit while sinking or standing at frame " << f;
    }
    litBeforeRise = lit ? (y == lastY ? litBeforeRise + 1 : litBeforeRise) : 0;
    wasLit = lit;
    lastY = y;
  }
  EXPECT_GE(rises, 2);
  EXPECT_GT(shaken, 0);
}

// Regression: a spiky floor placed round a knight who had outrun the tower armed its traps in
// the knight's feet, and one the knight started on killed it before its first step. A trap
// that appears where its spikes reach the character, or on the floor under its feet, starts
// sunk and harmless and rises only after a rest; one clear of the character starts up and sinks.
TEST_F(MovingPropsTest, ATrapAppearingUnderTheCharacterStartsSunkAndRisesAfterARest) {
  GameObject& pc = scene().CreateObject("pc");
  Frames(150);  // past the first 2 s of real time, as in a run
  struct Case {
    Vec3 feet;
    bool under;
  } cases[] = {{{1, 0.1f, 0}, true}, {{3, -3, 0}, true}, {{30, 0.1f, 0}, true}, {{30, 12, 0}, false}, {{0, -15, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feet.x);
    SCOPED_TRACE(c.feet.y);
    pc.transform().SetPosition(c.feet);
    GameObject& platform = scene().CreateObject("spikePlatform");
    platform.transform().SetPosition({0, 0, 0});
    SpikePlatform& sp = platform.AddComponent<SpikePlatform>();
    GameObject& row = kit::Child(platform, "row", {0, 1.2f, 0});
    Collider2D& col = kit::AddBox(row, {4, 2.2f}, {}, true);
    sp.spikes = row;
    sp.col = col;
    Frames(1);
    const bool under = c.under;
    EXPECT_FALSE(col.enabled());  // sunk, or clear of the knight and already on its way down
    if (!under) {
      EXPECT_NEAR(row.transform().localPosition().y, 1.2f - 10.f / 60, 1e-3f);
    } else {
      EXPECT_FLOAT_EQ(row.transform().localPosition().y, -1.2f);
      Frames(100);  // resting sunk
      EXPECT_FALSE(col.enabled());
      EXPECT_FLOAT_EQ(row.transform().localPosition().y, -1.2f);
      Frames(40);  // then up: armed
      EXPECT_TRUE(col.enabled());
      EXPECT_FLOAT_EQ(row.transform().localPosition().y, 1.2f);
    }
    Component::Destroy(platform);
    Frames(1);
  }
}

TEST_F(MovingPropsTest, BrickWithFourHitsThrowsFourCoinsThenGoes) {
  const Template coin("bounceCoin", [](GameObject& root) {
    Rigidbody2D& body = root.AddComponent<Rigidbody2D>();
    body.SetGravityScale(1);
    kit::Trigger(root, "pickup", Tags::BounceCoin, {1, 1});
  });
  // Draw bricks until one has four hits (4 or 5 come out of the draw).
  RepeatableBrick* brick = nullptr;
  for (uint64_t seed = 1; !brick && seed < 50; ++seed) {
    Random::Seed(seed);
    GameObject& o = scene().CreateObject("brick");
    o.transform().SetPosition({2, 20, 0});
    RepeatableBrick& b = o.AddComponent<RepeatableBrick>();
    b.BounceCoin = coin;
    b.CoinFountainPos = kit::Child(o, "fountain", {0, 2, 0});
    b.PingPongCurve = Bump();
    b._art = kit::Child(o, "art");
    b._collider = kit::AddBox(o, {2, 2});
    Frames(1);
    ASSERT_TRUE(b.hitsLeft() == 4 || b.hitsLeft() == 5);
    if (b.hitsLeft() == 4)
      brick = &b;
    else
      Component::Destroy(o);
  }
  ASSERT_NE(brick, nullptr);
  GameObject& o = brick->gameObject();
  Frames(1);

  brick->OnCollisionEnter2D(Touch(rockBox));  // only "Player" counts
  EXPECT_EQ(brick->hitsLeft(), 4);
  EXPECT_EQ(Live("bounceCoin"), 0);

  // A hit bumps the brick up and back to rest in 0.2 s and throws a coin upwards.
  brick->OnCollisionEnter2D(Touch(knightBox));
  float peak = 20;
  for (int f = 0; f < 12; ++f) {
    Frames(1);
    peak = std::max(peak, o.transform().position().y);
  }
  EXPECT_GT(peak, 20.8f);
  EXPECT_LE(peak, 21.f + 1e-4f);
  Frames(2);
  EXPECT_FALSE(brick->bumping());
  EXPECT_EQ(o.transform().position(), Vec3(2, 20, 0));
  ASSERT_EQ(Live("bounceCoin"), 1);

  for (int hit = 2; hit <= 3; ++hit) {
    brick->OnCollisionEnter2D(Touch(knightBox));
    Frames(3);
  }
  EXPECT_TRUE(brick->_art->activeSelf());
  brick->OnCollisionEnter2D(Touch(knightBox));  // the fourth: hidden, no longer solid
  EXPECT_FALSE(brick->_art->activeSelf());
  EXPECT_FALSE(brick->_collider->enabled());
  EXPECT_EQ(Live("bounceCoin"), 4);
  Frames(55);
  EXPECT_TRUE(Ref<GameObject>(o));  // removed 1 s after the last hit, not before
  Frames(10);
  EXPECT_EQ(Live("brick"), 0);

  // Every coin was thrown up, a little to one side or the other.
  for (const auto& c : scene().objects()) {
    if (c->name() != "bounceCoin") continue;
    const Vec2 v = c->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.y, 0);
    EXPECT_LE(std::fabs(v.x), 10.f + 1e-3f);
  }
}

TEST_F(MovingPropsTest, BreakablePlatformShakesAndGoesTwoSecondsAfterTheFirstLanding) {
  GameObject& o = scene().CreateObject("breakable");
  breakablePlatform& bp = o.AddComponent<breakablePlatform>();
  GameObject& shake = kit::Child(o, "shake", {1, 2, 0});
  bp.shakeGroup = shake;
  Frames(30);
  bp.OnCollisionEnter2D(Touch(rockBox));
  EXPECT_FALSE(bp.activated);
  bp.OnCollisionEnter2D(Touch(knightBox));
  ASSERT_TRUE(bp.activated);
  bool moved = false;
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    const Vec3 p = shake.transform().localPosition();
    EXPECT_LE(std::fabs(p.x - 1), 0.15f + 1e-5f);
    EXPECT_LE(std::fabs(p.y - 2), 0.15f + 1e-5f);
    moved |= p.x != 1 || p.y != 2;
  }
  EXPECT_TRUE(moved);
  bp.OnCollisionEnter2D(Touch(knightBox));  // a second landing does not restart the 2 s
  Frames(58);
  EXPECT_EQ(Live("breakable"), 1);
  Frames(3);
  EXPECT_EQ(Live("breakable"), 0);
}

TEST_F(MovingPropsTest, DonkeyCannonSpinsEitherWayAndItsArrowBobsAlongTheBarrel) {
  std::set<int> senses;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Random::Seed(seed);
    GameObject& o = scene().CreateObject("cannon");
    donkeyCannon& dc = o.AddComponent<donkeyCannon>();
    GameObject& arrow = kit::Child(o, "arrow", {2, 0.5f, 0});
    dc.arrow = arrow;
    float lo = 10, hi = -10;
    for (int f = 0; f < 30; ++f) {
      Frames(1);
      const Vec3 a = arrow.transform().localPosition();
      lo = std::min(lo, a.x);
      hi = std::max(hi, a.x);
      EXPECT_EQ(a.y, 0.5f);
    }
    // Half a second: 60 degrees one way or the other.
    const float turned = o.transform().rotationZ();
    EXPECT_NEAR(std::fabs(turned), 60.f, 0.01f) << "seed " << seed;
    senses.insert(turned > 0 ? 1 : -1);
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      const float x = arrow.transform().localPosition().x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    // A full bob (period 1 s): out to 0.5 beyond its rest and back.
    EXPECT_GE(lo, 2 - 1e-4f);
    EXPECT_LE(hi, 2.5f + 1e-4f);
    EXPECT_LT(lo, 2.02f);
    EXPECT_GT(hi, 2.48f);
    Component::Destroy(o);
  }
  EXPECT_EQ(senses.size(), 2u);
}
