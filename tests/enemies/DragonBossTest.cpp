// The dragon: hit points from the floor count and its bar, the search and the first hit that
// starts the fight before it, volleys and the hits that cut them short, the aim's depth rule,
// the hands' triggers once per change of side, and the end: bursts, then the shower that
// alone opens the exit.
#include <cmath>

#include "BossFixture.h"
#include "enemies/DragonBoss.h"
#include "enemies/HitBoxRelay.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "scenes/BossTemplates.h"

using namespace sky;

class DragonBossTest : public BossTest {
 protected:
  // The dragon's floor at the origin, built on a tower of `floors` floors; its head rests at
  // kHeadY. Without `animated` the head and hands have no animators (nothing ends the death
  // clip, so nothing calls the shower).
  DragonBoss& Dragon(int floors, bool animated = true) {
    maker->totalFloorCount = floors;
    GameObject& root = Floor(bosses::DragonFloor());
    DragonBoss* d = root.GetComponentInChildren<DragonBoss>();
    EXPECT_NE(d, nullptr);
    if (!animated) {
      d->anim = nullptr;
      d->hanimator = nullptr;
    }
    return *d;
  }
  // Starts a volley in the next frame whose shot count draw gives `count` (count + 1 shots).
  void StartVolley(DragonBoss& d, int count) {
    Frames(8);  // the search has found the player
    ASSERT_TRUE(d.hasTarget);
    SeedForDraw(1, 5, count);
    d.shotCooldown = 0;
    Frames(1);
    ASSERT_TRUE(d.shooting);
  }
  void Hit(DragonBoss& d) { d.HeadAnchor->GetComponent<HitBoxRelay>()->RelayDamage(); }
  float Bar(const DragonBoss& d) { return d._hPbar->fillAmount; }
};

TEST_F(DragonBossTest, HitPointsAreHalfTheFloorCountWithSixOnAnEmptyTowerAndTheBarDropsByAShare) {
  struct Case {
    int floors;
    float hitPoints;
    int killingHit;
  };
  for (Case c : {Case{0, 6, 6}, Case{1, 0.5f, 1}, Case{21, 10.5f, 11}, Case{10, 5, 5}}) {
    SCOPED_TRACE(c.floors);
    DragonBoss& d = Dragon(c.floors, false);
    EXPECT_FLOAT_EQ(d._hitPoints, c.hitPoints);
    EXPECT_FLOAT_EQ(Bar(d), 1);
    for (int hit = 1; hit < c.killingHit; ++hit) {
      Hit(d);
      EXPECT_FALSE(d.dead) << "hit " << hit;
      EXPECT_NEAR(Bar(d), 1 - hit / c.hitPoints, 1e-5);
    }
    Hit(d);
    EXPECT_TRUE(d.dead);
    EXPECT_FLOAT_EQ(Bar(d), 0);
  }
}

TEST_F(DragonBossTest, TheSearchFindsAPlayerWithin65UnitsOfTheHeadAndTheFirstVolleyComesHalfARestLater) {
  DragonBoss& far = Dragon(10);
  Knight({0, bosses::kHeadY - 70});  // its box's top 67 units under the head
  Seconds(1.5f);
  EXPECT_FALSE(far.hasTarget);

  DragonBoss& d = Dragon(10);
  GameObject& pc = Knight({3, bosses::kHeadY - 30});
  Frames(8);  // the first search comes after 0.1 s
  ASSERT_TRUE(d.hasTarget);
  EXPECT_EQ(d.target.get(), &pc);
  EXPECT_NEAR(d.shotCooldown, Now() + 1.5 - 2 / 60.0, 0.05);
}

// Also while the knight's figure is hidden (blinking after a revive): the dragon takes the
// player itself, not the figure, which a hidden figure would leave it without.
TEST_F(DragonBossTest, AFirstHitBeforeTheSearchStartsTheFightAtOnceOnThePlayer) {
  DragonBoss& d = Dragon(10);
  GameObject& pc = Knight({0, bosses::kHeadY - 200});  // far out of the search
  pc.transform().children().front()->gameObject().SetActive(false);
  Hit(d);
  EXPECT_TRUE(d.hasTarget);
  EXPECT_EQ(d.target.get(), &pc);
  EXPECT_NEAR(d.shotCooldown, Now() + 1.5, 1e-3);
  EXPECT_FLOAT_EQ(d.targetPos.y, bosses::kHeadY + DragonBoss::kRecoil);
  EXPECT_FALSE(d.IsInvoking());  // the search is over
  Seconds(1);
  EXPECT_LT(d.targetPos.y, bosses::kHeadY + 0.1f);  // the head sank back at its speed
}

TEST_F(DragonBossTest, AVolleyFiresTwoToFiveFireballsAndRestsThreeSecondsOfRealTime) {
  DragonBoss& d = Dragon(10);
  Knight({0, 0});
  while (!d.shooting) Frames(1);
  while (d.shooting) Frames(1);
  const int shots = Count("fireball");
  EXPECT_GE(shots, 2);
  EXPECT_LE(shots, 5);
  EXPECT_NEAR(d.shotCooldown, Now() + 3, 0.05);
}

TEST_F(DragonBossTest, AHitDuringAVolleyEndsItAtItsNextShotAndTheNextMayComeOneSecondLater) {
  DragonBoss& d = Dragon(40);
  Knight({0, 0});
  StartVolley(d, 4);  // five shots
  Frames(2);          // the first shot's "shoot" is sent; its fireball follows 0.1 s later
  Hit(d);
  EXPECT_TRUE(d.getHitInterupt);
  Seconds(0.2f);
  EXPECT_EQ(Count("fireball"), 1);  // the shot already begun still fires
  while (d.shooting) Frames(1);
  EXPECT_EQ(Count("fireball"), 1);
  EXPECT_FALSE(d.getHitInterupt);
  EXPECT_NEAR(d.shotCooldown, Now() + 1, 0.05);
}

TEST_F(DragonBossTest, AHitAfterTheLastShotOfAVolleyLeavesTheFullRest) {
  DragonBoss& d = Dragon(40);
  Knight({0, 0});
  StartVolley(d, 1);  // two shots
  while (Count("fireball") < 2) Frames(1);
  Seconds(0.3f);      // in the rest after the last shot
  Hit(d);
  while (d.shooting) Frames(1);
  EXPECT_FALSE(d.getHitInterupt);
  EXPECT_NEAR(d.shotCooldown, Now() + 3, 0.05);
  Seconds(2.8f);
  EXPECT_EQ(Count("fireball"), 2);
  EXPECT_FALSE(d.shooting);
}

TEST_F(DragonBossTest, APlayerLessThanTenUnitsBelowThePivotIsFollowedButNotAimedAt) {
  DragonBoss& d = Dragon(10);
  Knight({12, bosses::kHeadY - 9});
  Seconds(1);
  EXPECT_GT(d.targetPos.x, 5);  // followed
  EXPECT_FLOAT_EQ(d.angle, 0);
  EXPECT_NEAR(d.aimPivot->transform().rotationZ(), 0, 1e-4);
  scene().Find("pc")->transform().SetPosition({12, bosses::kHeadY - 20, 0});
  Seconds(1);
  EXPECT_NEAR(d.angle, std::atan2(12.f, -20.f) * 57.29578f / 3, 1);  // measured from +y, a third
  EXPECT_NEAR(d.aimPivot->transform().rotationZ(), d.angle, 3);
}

TEST_F(DragonBossTest, TheHandsTriggerIsSentOncePerChangeOfSide) {
  DragonBoss& d = Dragon(10);
  GameObject& pc = Knight({10, 0});
  Seconds(0.5f);
  ASSERT_TRUE(d._handsMovingRight);
  // Held on one side, the lean is entered once and plays on (a trigger every frame would
  // restart it every frame).
  EXPECT_TRUE(d.hanimator->IsInState(StateId("dragonHands_moveRight")));
  EXPECT_GT(d.hanimator->stateTime(), 0.2f);
  pc.transform().SetPosition({-10, 0, 0});
  Frames(2);
  EXPECT_TRUE(d._handsMovingLeft);
  EXPECT_FALSE(d._handsMovingRight);
  EXPECT_TRUE(d.hanimator->IsInState(StateId("dragonHands_moveLeft")));
  Seconds(0.3f);
  EXPECT_GT(d.hanimator->stateTime(), 0.25f);
}

TEST_F(DragonBossTest, ItDiesInBurstsIgnoresHitsThenAndOpensTheExitOnlyThroughTheShower) {
  DragonBoss& d = Dragon(2, false);
  Knight({0, 0});
  Hit(d);
  ASSERT_TRUE(d.dead);
  Hit(d);  // while dying: nothing
  EXPECT_FLOAT_EQ(d._hitPoints, 0);
  Seconds(2);
  EXPECT_FALSE(d.hasTarget);
  EXPECT_FALSE(d.exitPlatforms->activeSelf());
  EXPECT_FALSE(d._hPbar->transform().parent()->gameObject().activeSelf());
  Seconds(3);
  EXPECT_FALSE(d.exitPlatforms->activeSelf());  // nothing called the shower
  EXPECT_TRUE(d.boss->activeSelf());

  d.StartShowerCoins();
  d.StartShowerCoins();  // once only
  EXPECT_FALSE(d.boss->activeSelf());
  Seconds(1);
  EXPECT_FALSE(d.exitPlatforms->activeSelf());
  Seconds(1.2f);
  EXPECT_EQ(Count("showerCoin"), DragonBoss::kShowerCoins);
  EXPECT_TRUE(d.exitPlatforms->activeSelf());
}

TEST_F(DragonBossTest, TheHeadsDeathClipStartsTheShowerWhenItHasPlayed) {
  DragonBoss& d = Dragon(2);
  Knight({0, 0});
  Hit(d);
  Seconds(1.5f);  // the bursts, then "death" sent
  ASSERT_FALSE(d.hasTarget);
  EXPECT_TRUE(d.boss->activeSelf());
  Seconds(1.5f);  // the clip has played
  EXPECT_FALSE(d.boss->activeSelf());
  Seconds(2.5f);
  EXPECT_TRUE(d.exitPlatforms->activeSelf());
}

// Its fireball is born at the mouth a tenth of a second after the dragon rears: fire in its
// jaws shows from at least 0.3 s before every volley's first fireball to the end of the volley.
TEST_F(DragonBossTest, FireInTheJawsShowsWellBeforeEachVolleysFirstFireball) {
  DragonBoss& d = Dragon(10);
  Knight({0, 0});
  GameObject* glow = d.aimPivot->transform().Find("mouthGlow") ? &d.aimPivot->transform().Find("mouthGlow")->gameObject() : nullptr;
  ASSERT_NE(glow, nullptr);
  EXPECT_FALSE(glow->activeSelf());
  for (int volley = 0; volley < 2; ++volley) {
    int lit = 0;
    while (Count("fireball") == 0 || d.shooting) {
      const int before = Count("fireball");
      Frames(1);
      lit = glow->activeSelf() ? lit + 1 : 0;
      if (Count("fireball") > before && before == 0) {
        EXPECT_GE(lit, 18) << "volley " << volley;  // 0.3 s
      }
      if (d.shooting) {
        EXPECT_TRUE(glow->activeSelf());
      }
    }
    Frames(1);
    EXPECT_FALSE(glow->activeSelf());  // resting
    for (GameObject* f = scene().Find("fireball"); f; f = scene().Find("fireball")) {
      scene().Destroy(*f);
      Frames(1);
    }
  }
}
