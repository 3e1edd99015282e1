// The patrol law and its neighbours: the two wraps (exactly at a margin stays, beyond it
// wraps, and the two sides come back at different places), the spike's own tight wrap, the
// random start direction with what each class mirrors, bounds taken once on creation, the
// imp's swing, and the spear's look-ahead and charge.
#include <cmath>
#include <functional>
#include <map>

#include "EnemyFixture.h"
#include "enemies/enemy1.h"
#include "enemies/enemySpear.h"
#include "enemies/flyingEnemy.h"
#include "enemies/npcImp.h"
#include "enemies/spikeHazard.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
// One patrolling class seen through the same few handles.
struct Patroller {
  const char* name;
  float ease;
  std::function<Component&(Scene&)> make;
  std::function<void(Component&)> halt;  // stops its sideways motion, so only the wrap moves it
};
}  // namespace

using PatrolTest = EnemyTest;

TEST_F(PatrolTest, EachPatrollerWrapsOnlyBeyondItsMarginAndComesBackWhereTheLawSays) {
  const Patroller classes[] = {
      {"enemy1", 1.5f, [](Scene& s) -> Component& { return s.CreateObject("e").AddComponent<enemy1>(); },
       [](Component& c) { static_cast<enemy1&>(c).travelDirection = 0; }},
      {"enemySpear", 1.5f,
       [](Scene& s) -> Component& { return s.CreateObject("e").AddComponent<enemySpear>(); },
       [](Component& c) { static_cast<enemySpear&>(c).travelDirection = 0; }},
      {"npcImp", 1.5f, [](Scene& s) -> Component& { return s.CreateObject("e").AddComponent<npcImp>(); },
       [](Component& c) { static_cast<npcImp&>(c).travelDirection = 0; }},
      {"flyingEnemy", 10.5f,
       [](Scene& s) -> Component& {
         flyingEnemy& f = s.CreateObject("e").AddComponent<flyingEnemy>();
         f.nose = s.CreateObject("nose", &f.transform());
         return f;
       },
       [](Component& c) { static_cast<flyingEnemy&>(c).moveSpeed = 0; }},
  };
  const float hair = 0.01f;
  for (const Patroller& p : classes) {
    Component& c = p.make(scene());
    Frames(1);  // start step: direction and bounds
    p.halt(c);
    const float rightMargin = right() + p.ease, leftMargin = left() - p.ease;
    struct Case {
      const char* what;
      float x, expected;
    };
    const Case cases[] = {
        {"exactly at the right margin", rightMargin, rightMargin},
        {"just beyond it: back exactly at the left side", rightMargin + hair, left()},
        {"exactly at the left margin", leftMargin, leftMargin},
        {"just beyond it: back beyond the right side, out of view", leftMargin - hair, rightMargin},
    };
    for (const Case& k : cases) {
      c.transform().SetPosition({k.x, 3, 1});
      Frames(1);
      EXPECT_NEAR(c.transform().position().x, k.expected, 1e-4f) << p.name << ": " << k.what;
      EXPECT_EQ(c.transform().position().z, 1.f) << p.name;
    }
  }
}

TEST_F(PatrolTest, AWalkerLeavingOnTheLeftWalksBackIntoViewFromTheRight) {
  enemy1& w = Make<enemy1>();
  Frames(1);
  w.transform().SetPosition({left() - 1.4f, 2, 0});  // inside the margin: one more step takes it out
  w.travelDirection = -14;
  Frames(2);
  const float back = w.transform().position().x;
  EXPECT_NEAR(back, right() + 1.5f - 14.f / 60, 0.01f);  // wrapped, then one more frame's step
  Frames(6);
  EXPECT_LT(w.transform().position().x, right());  // walked into view
  EXPECT_EQ(w.transform().position().y, 2.f);
}

TEST_F(PatrolTest, ASpikeWrapsAtTheSidesAndComesBackJustInside) {
  spikeHazard& s = Make<spikeHazard>({0, 12, 0});
  Frames(1);
  EXPECT_NEAR(s.transform().position().y, 2.f, 1e-4f);  // started 10 below its spawn point
  s.travelDirection = 0;
  struct Case {
    float x, expected;
  } cases[] = {{right(), right()}, {right() + 0.01f, left() + 0.1f}, {left(), left()}, {left() - 0.01f, right() - 0.1f}};
  for (const Case& k : cases) {
    s.transform().SetPosition({k.x, 2, 0});
    Frames(1);
    EXPECT_NEAR(s.transform().position().x, k.expected, 1e-4f) << "from " << k.x;
  }
  // The spin is a fixed angle per frame, whatever the frame lasts.
  const float before = s.transform().rotationZ();
  Frames(3);
  EXPECT_NEAR(Mathf::WrapAngle(s.transform().rotationZ() - before), 3 * s.rotationDirection, 1e-3f);
}

TEST_F(PatrolTest, TheStartDirectionIsACoinTossAndEachClassTurnsWhatItShould) {
  std::map<std::string, int> reversed, kept;
  for (int i = 0; i < 40; ++i) {
    enemy1& w = Make<enemy1>();
    enemySpear& sp = Make<enemySpear>();
    npcImp& imp = Make<npcImp>();
    spikeHazard& sk = Make<spikeHazard>();
    flyingEnemy& f = Make<flyingEnemy>();
    Frames(1);
    auto count = [&](const char* n, bool rev) { ++(rev ? reversed : kept)[n]; };
    const bool wRev = w.travelDirection < 0;
    EXPECT_EQ(w.transform().localScale().x < 0, wRev);
    count("walker", wRev);

    const bool spRev = sp.travelDirection < 0;
    EXPECT_EQ(sp.fastTravelDirection < 0, spRev);
    EXPECT_EQ(sp.travelingRight, !spRev);
    EXPECT_EQ(sp.transform().localScale().x < 0, spRev);
    count("spear", spRev);

    const bool impRev = imp.travelDirection < 0;
    EXPECT_EQ(imp.fastTravelDirection < 0, impRev);
    EXPECT_EQ(imp.travelingRight, !impRev);
    EXPECT_EQ(imp.transform().localScale().x < 0, impRev);
    count("imp", impRev);

    // The spike turns its spin round instead of mirroring.
    const bool skRev = sk.travelDirection < 0;
    EXPECT_EQ(sk.rotationDirection > 0, skRev);
    EXPECT_EQ(sk.travelleft, skRev);
    EXPECT_EQ(sk.transform().localScale().x, 1.f);
    count("spike", skRev);

    const bool fRev = f.moveSpeed < 0;
    EXPECT_EQ(f.transform().localScale().x < 0, fRev);
    count("flyer", fRev);
  }
  for (const char* n : {"walker", "spear", "imp", "spike", "flyer"}) {
    EXPECT_GT(reversed[n], 5) << n;
    EXPECT_GT(kept[n], 5) << n;
  }
}

TEST_F(PatrolTest, BoundsComeFromTheViewAtCreationAndNeverChange) {
  cam->transform().SetPosition({100, 40, -10});
  enemy1& w = Make<enemy1>({100, 40, 0});
  Frames(1);
  EXPECT_NEAR(w.leftBounds.x, 75, 1e-3f);
  EXPECT_NEAR(w.rightBounds.x, 125, 1e-3f);
  cam->transform().SetPosition({0, 400, -10});
  Frames(5);
  EXPECT_NEAR(w.leftBounds.x, 75, 1e-3f);
  EXPECT_NEAR(w.rightBounds.x, 125, 1e-3f);
}

TEST_F(PatrolTest, TheImpsHeightFollowsItsSineAboutAFixedCentre) {
  npcImp& imp = Make<npcImp>({0, 10, 0});
  Frames(1);
  imp.travelDirection = 0;
  const double t0 = Time::time();
  const float y0 = imp.transform().position().y;
  const double w = 2 * Mathf::PI * imp.frequency;
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    const float y = imp.transform().position().y;
    const float expected = y0 + float(5.5 * (std::sin(w * Time::time()) - std::sin(w * t0)));
    ASSERT_NEAR(y, expected, 1e-3f) << "frame " << i;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_NEAR(hi - lo, 11.f, 0.05f);  // ±5.5 over one 2 s period
}

TEST_F(PatrolTest, TheSpearSeesOnlyAheadAndThenChargesForGood) {
  for (bool playerAhead : {false, true}) {
    SCOPED_TRACE(playerAhead ? "player ahead" : "player behind");
    TearDown();
    SetUp();
    GameObject& o = scene().CreateObject("spear");
    Animator& anim = o.AddComponent<Animator>();
    enemySpear& sp = o.AddComponent<enemySpear>();
    sp.anim = anim;
    Frames(1);
    const float ahead = sp.travelingRight ? 1.f : -1.f;
    Player({ahead * (playerAhead ? 20.f : -20.f), 0});
    Frames(70);  // more than the first look-ahead (0.1 s) and one period
    EXPECT_EQ(sp.hasTarget, playerAhead);
    EXPECT_EQ(sp.IsInvoking(), !playerAhead);
    EXPECT_FLOAT_EQ(anim.speed, playerAhead ? 2.f : 1.f);
    if (!playerAhead) continue;
    // Charging: the fast speed with the start direction's sign, also once the player is
    // behind, and no more looking.
    const float x0 = sp.transform().position().x;
    Frames(6);
    EXPECT_NEAR((sp.transform().position().x - x0) * ahead, 16.f * 6 / 60, 1e-3f);
    EXPECT_FLOAT_EQ(sp.fastTravelDirection, 16.f * ahead);
  }
}

TEST_F(PatrolTest, PausedWalkersSpearsAndSpikesStandStillWhileTheImpMovesAndTheSpearStillLooks) {
  enemy1& w = Make<enemy1>({0, 0, 0});
  enemySpear& sp = Make<enemySpear>({0, 10, 0});
  spikeHazard& sk = Make<spikeHazard>({0, 30, 0});
  npcImp& imp = Make<npcImp>({0, 40, 0});
  Frames(1);
  Player({sp.travelingRight ? 20.f : -20.f, 10});
  run->paused = true;
  const Vec3 wAt = w.transform().position(), spAt = sp.transform().position(), skAt = sk.transform().position(),
             impAt = imp.transform().position();
  const float spin = sk.transform().rotationZ();
  Frames(90);
  EXPECT_EQ(w.transform().position(), wAt);
  EXPECT_EQ(sp.transform().position(), spAt);
  EXPECT_EQ(sk.transform().position(), skAt);
  EXPECT_EQ(sk.transform().rotationZ(), spin);
  EXPECT_GT((imp.transform().position() - impAt).xy().Length(), 1.f);
  EXPECT_TRUE(sp.hasTarget);  // the look-ahead runs on the engine's clock
  run->paused = false;
  Frames(1);
  EXPECT_NE(sp.transform().position(), spAt);
}
