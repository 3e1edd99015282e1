// The shield boss: the lock and its permanence, the actions in turn (a ball first), the
// shield's cycle after one hit and after two quick ones, the fourth hit's death row and the
// way out it opens, hits while dying, the weak points with and without a boss, and the spiked
// ball's countdown (also paused, also landing twice) and blink, and the muzzle's tell.
#include "BossFixture.h"
#include "enemies/AutoDefense.h"
#include "enemies/BossExit.h"
#include "enemies/BossHitPoint.h"
#include "enemies/bossSpikeHazard.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "scenes/BossTemplates.h"

using namespace sky;

class ShieldBossTest : public BossTest {
 protected:
  AutoDefense& Boss() {
    GameObject& root = Floor(bosses::ShieldFloor());
    exit = root.GetComponent<BossExit>();
    AutoDefense* b = root.GetComponentInChildren<AutoDefense>();
    EXPECT_NE(b, nullptr);
    return *b;
  }
  float ShieldY(const AutoDefense& b) { return b.shield->transform().localPosition().y; }
  // Lands a hit as the player's contact does: on the first weak point still there.
  void Hit(AutoDefense& b) {
    for (const Ref<BossHitPoint>& p : b.hitPoints)
      if (p && !p->gameObject().pendingRemoval()) return p->PlayerHit();
    b.TakeHit();  // no weak point left: straight to the boss
  }
  BossExit* exit = nullptr;
};

TEST_F(ShieldBossTest, ItWakesWithinAHundredUnitsActsAtOnceAndStaysAwake) {
  AutoDefense& b = Boss();
  GameObject& pc = Knight({0, bosses::kCannonY - 101});
  Seconds(3);  // past the first action's time
  EXPECT_FALSE(b.targetLocked);
  EXPECT_EQ(Count("bossSpike"), 0);
  pc.transform().SetPosition({0, bosses::kCannonY - 90, 0});
  Frames(1);
  EXPECT_TRUE(b.targetLocked);
  EXPECT_EQ(Count("bossSpike"), 1);  // the first action comes in the frame of the lock
  pc.transform().SetPosition({0, -500, 0});
  Seconds(6.1f);
  EXPECT_EQ(Count("pikeMan"), 1);    // still acting, far away
}

TEST_F(ShieldBossTest, ActionsAlternateBallFirstEverySixSecondsAndTheCannonHoldsAfterEach) {
  AutoDefense& b = Boss();
  GameObject& pc = Knight({20, -200});
  Seconds(3);  // past the first action's time, before the player comes
  pc.transform().SetPosition({20, 0, 0});
  Frames(1);
  EXPECT_EQ(Count("bossSpike"), 1);
  EXPECT_TRUE(b.spikedLast);
  EXPECT_TRUE(b.pause);
  const float heldAt = b.cannon->transform().position().x;
  Seconds(1.4f);
  EXPECT_FLOAT_EQ(b.cannon->transform().position().x, heldAt);  // held 1.5 s
  Seconds(0.3f);
  EXPECT_GT(b.cannon->transform().position().x, heldAt);        // then it follows at 10 per second
  Seconds(4.2f);
  EXPECT_EQ(Count("pikeMan"), 0);
  Seconds(0.2f);
  EXPECT_EQ(Count("pikeMan"), 1);
  EXPECT_FALSE(b.spikedLast);
  Seconds(6);
  EXPECT_GE(Count("bossSpike") + Count("pikeMan"), 2);
  EXPECT_TRUE(b.spikedLast);
  EXPECT_NEAR(b.cannon->transform().position().x, pc.transform().position().x, 1e-3);  // never past it
}

TEST_F(ShieldBossTest, AHitLowersTheShieldForTwoSecondsItsColliderOnOnlyWhileFullyDown) {
  AutoDefense& b = Boss();
  Knight({0, 0});
  Frames(1);
  Hit(b);
  EXPECT_EQ(b.hp, 3);
  Seconds(0.3f);
  EXPECT_LT(ShieldY(b), 0);
  EXPECT_FALSE(b.collider2D->enabled());
  Seconds(0.2f);  // 0.425 s to go down
  EXPECT_FLOAT_EQ(ShieldY(b), AutoDefense::kShieldDown);
  EXPECT_TRUE(b.collider2D->enabled());
  Seconds(1.5f);  // 2 s after the hit it rises, the collider off at once
  EXPECT_GT(ShieldY(b), AutoDefense::kShieldDown);
  EXPECT_FALSE(b.collider2D->enabled());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(ShieldY(b), 0);
}

TEST_F(ShieldBossTest, TwoQuickHitsStillRaiseTheShieldTwoSecondsAfterTheFirst) {
  AutoDefense& b = Boss();
  Knight({0, 0});
  Frames(1);
  Hit(b);
  Seconds(1);
  Hit(b);
  Seconds(1.1f);  // 2.1 s after the first: rising, although the second hit's 2 s are not over
  EXPECT_GT(ShieldY(b), AutoDefense::kShieldDown);
  EXPECT_FALSE(b.collider2D->enabled());
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(ShieldY(b), 0);
  Seconds(0.6f);  // the second hit's own rise: raising overlaps raising, nothing lowers again
  EXPECT_FLOAT_EQ(ShieldY(b), 0);
}

TEST_F(ShieldBossTest, TheFourthHitStartsTheDeathRowThatRemovesTheBodyAndOpensTheWayOut) {
  AutoDefense& b = Boss();
  Knight({0, 0});
  Frames(1);
  ASSERT_EQ(b.hitPoints.size(), 4u);
  for (int i = 0; i < 4; ++i) Hit(b);
  EXPECT_EQ(b.hp, 0);
  EXPECT_TRUE(b.dead);
  Frames(1);
  EXPECT_EQ(Count("weakPoint"), 0);  // each took its one hit and went
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(exit->exit->activeSelf());
  const int actions = Count("bossSpike") + Count("pikeMan");
  Seconds(1.0f);
  EXPECT_TRUE(b.boss);  // six bursts, 0.2 s apart
  EXPECT_EQ(Count("bossSpike") + Count("pikeMan"), actions);  // no actions while dying
  Seconds(0.4f);
  EXPECT_FALSE(b.boss);
  EXPECT_TRUE(exit->exit->activeSelf());
}

TEST_F(ShieldBossTest, HitsWhileDyingCountAgainAndStartAnotherDeathRow) {
  AutoDefense& b = Boss();
  Knight({0, 0});
  Frames(1);
  for (int i = 0; i < 4; ++i) b.TakeHit();
  Seconds(0.5f);
  b.TakeHit();
  EXPECT_EQ(b.hp, -1);
  Seconds(1.0f);
  EXPECT_FALSE(b.boss);  // the first row removed it; the second finds it gone
  Seconds(0.6f);
  EXPECT_TRUE(exit->exit->activeSelf());
}

TEST_F(ShieldBossTest, AWeakPointWithoutABossIgnoresHitsAndStays) {
  GameObject& o = scene().CreateObject("weakPoint");
  BossHitPoint& p = o.AddComponent<BossHitPoint>();
  Frames(1);
  p.PlayerHit();
  p.GetHit();
  Frames(1);
  EXPECT_EQ(Count("weakPoint"), 1);
}

class BossSpikeTest : public BossTest {
 protected:
  bossSpikeHazard& Ball() {
    GameObject& ground = scene().CreateObject("ground");
    ground.AddComponent<BoxCollider2D>(Vec2{20, 1});
    return *Floor(bosses::BossSpike(), {0, 3, 0}).GetComponent<bossSpikeHazard>();
  }
  bool Shown(const bossSpikeHazard& s) { return s.artHolder->activeSelf(); }
};

TEST_F(BossSpikeTest, ItSpinsUntilItLandsThenWaitsTwoSecondsAndBlinksFasterForAboutThreeQuarters) {
  bossSpikeHazard& s = Ball();
  Frames(2);
  EXPECT_NE(s.transform().rotationZ(), 0);  // spinning as it falls
  while (s.shouldRotate) Frames(1);
  const float landedAt = s.transform().rotationZ();
  int frames = 0, changes = 0;
  bool shown = true;
  while (Count("bossSpike") == 1 && frames < 300) {
    Frames(1);
    ++frames;
    if (Count("bossSpike") == 0) break;
    EXPECT_FLOAT_EQ(s.transform().rotationZ(), landedAt);  // no more spin
    if (Shown(s) != shown) {
      shown = !shown;
      ++changes;
    }
    if (frames < 119) {
      EXPECT_TRUE(shown) << frames;  // two seconds as it landed
    }
  }
  // Hidden and shown spells of 0.125, 0.1, 0.075, 0.05 and 0.025 s, then a last short pair.
  EXPECT_NEAR(frames / 60.f, 2 + 0.75f, 0.15f);  // each wait ends on a frame
  EXPECT_EQ(changes, 12);  // six hide-and-show pairs
}

TEST_F(BossSpikeTest, ThePauseHoldsTheSpinAndTheCountdownButNotTheBlink) {
  bossSpikeHazard& s = Ball();
  while (s.shouldRotate) Frames(1);
  run->paused = true;
  const float left = s.ttl;
  Seconds(3);
  EXPECT_FLOAT_EQ(s.ttl, left);
  run->paused = false;
  Seconds(2.1f);
  run->paused = true;
  Seconds(1);
  EXPECT_EQ(Count("bossSpike"), 0);  // the blink ran on and removed it
}

TEST_F(BossSpikeTest, ALandingEachStartsACountdownOnTheSameTimeToLive) {
  bossSpikeHazard& s = Ball();
  while (s.shouldRotate) Frames(1);
  s.OnCollisionEnter2D(Collision2D{});  // a second landing
  Seconds(1.05f);
  EXPECT_LE(s.ttl, 0);  // twice as fast
}

TEST_F(ShieldBossTest, TheMuzzleGlowsForTheLastMomentBeforeEachDropAndNotOnceItIsDead) {
  AutoDefense& b = Boss();
  Knight({0, 0});
  GameObject& glow = b.cannon->transform().Find("muzzleGlow")->gameObject();
  Seconds(2.2f);  // the first action is due at 3 s of real time
  EXPECT_FALSE(glow.activeSelf());
  Seconds(0.5f);
  EXPECT_TRUE(glow.activeSelf());
  Seconds(0.4f);  // the ball is out
  EXPECT_EQ(Count("bossSpike"), 1);
  EXPECT_FALSE(glow.activeSelf());
  Seconds(5.5f);
  EXPECT_TRUE(glow.activeSelf());  // the soldier is due
  for (int i = 0; i < 4; ++i) b.TakeHit();
  Frames(1);
  EXPECT_FALSE(glow.activeSelf());
}
