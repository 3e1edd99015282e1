// The flyers and shooters: what a flyer does with missing segments, the shark that does not
// flap, the valkyrie's search, real-time shot spacing and giving up, the cannon's 200-step
// period and its sides, the gap probe, the shots, the scroller, and who honours the pause.
#include <cmath>

#include "EnemyFixture.h"
#include "enemies/EnemyNames.h"
#include "enemies/bullet.h"
#include "enemies/enemyCannon.h"
#include "enemies/flyingEnemy.h"
#include "enemies/npcValkyrie.h"
#include "enemies/valkyrieBullet.h"
#include "enemies/waveMasterController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"

using namespace sky;

namespace {
const Template& CannonShot() {
  static const Template t("shot", [](GameObject& root) { root.AddComponent<bullet>(); });
  return t;
}
const Template& ValkyrieShot() {
  static const Template t("vshot", [](GameObject& root) { root.AddComponent<valkyrieBullet>(); });
  return t;
}
}  // namespace

// Enemies are put together by hand here, so a test can leave a part out. Count and All look
// objects up by name and skip those already marked for removal, which may still be in the scene's
// list.
class FlyersTest : public EnemyTest {
 protected:
  // A flyer with the segments named in `parts` ("nbBtw": nose, body1, body2, tail, wing).
  flyingEnemy& Flyer(std::string_view parts, Vec3 at = {0, 10, 0}) {
    flyingEnemy& f = Make<flyingEnemy>(at, "flyer");
    // Slots and keys run in step, and 'b' and 'B' are different segments. A part not named leaves
    // its reference empty. Places depend on the index alone: the tail (i = 3) sits at x = -6 even
    // when body2 is missing. No frame runs here, so the caller can still set fields such as
    // isShark before the start step.
    Ref<GameObject>* slots[] = {&f.nose, &f.body1, &f.body2, &f.tail, &f.wing1};
    const char keys[] = {'n', 'b', 'B', 't', 'w'};
    for (int i = 0; i < 5; ++i) {
      if (parts.find(keys[i]) == std::string_view::npos) continue;
      GameObject& s = scene().CreateObject(std::string(1, keys[i]), &f.transform());
      s.transform().SetLocalPosition({-2.f * float(i), 0, 0});
      *slots[i] = s;
    }
    return f;
  }
  int Count(std::string_view name) {
    int n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->pendingRemoval()) ++n;
    return n;
  }
  std::vector<GameObject*> All(std::string_view name) {
    std::vector<GameObject*> out;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->pendingRemoval()) out.push_back(o.get());
    return out;
  }
  enemyCannon& Cannon(int x, float y = 0) {
    // The cannon draws its x itself, so the generator is seeded to make that draw give `x`.
    // Nothing else may draw in between, and `x` must lie in [kMinX, kMaxX), or SeedForDraw finds
    // no seed and reports a failure.
    SeedForDraw(enemyCannon::kMinX, enemyCannon::kMaxX, x);
    GameObject& o = scene().CreateObject("cannon");
    o.transform().SetPosition({0, y, 0});
    Animator& anim = o.AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("enemyCannon_idle", nullptr);
    controller->AddState("enemyCannon_shoot", nullptr);
    anim.SetController(controller);
    enemyCannon& c = o.AddComponent<enemyCannon>();
    GameObject& nozzle = scene().CreateObject("nozzle", &o.transform());
    nozzle.transform().SetLocalPosition({2, 1, 0});
    c.nozzle = nozzle;
    c.bullet = CannonShot();
    GameObject& flash = scene().CreateObject("flash", &o.transform());
    ParticleSystem& ps = flash.AddComponent<ParticleSystem>();
    // With no emission and no play on awake, particles counted later come from a shot alone.
    ps.emissionRate = 0;
    ps.playOnAwake = false;
    c.particles = ps;
    // The frame runs only now, with nozzle, shot and flash in place; on return the cannon stands
    // at its drawn x.
    Frames(1);
    return c;
  }
};

// The cases drop one segment at a time. Without the nose nothing moves; without body1, body2 or
// the tail the flyer still travels but stays stiff. The wing is kept in each case because the flap
// is read from it.
TEST_F(FlyersTest, AFlyerNeedsItsNoseToMoveAndAllFourSegmentsToSwingRippleAndFlap) {
  struct Case {
    const char* parts;
    bool moves, animates;
  } cases[] = {{"nbBtw", true, true}, {"bBtw", false, false}, {"nBtw", true, false}, {"nbtw", true, false},
               {"nbBw", true, false}};
  for (const Case& k : cases) {
    flyingEnemy& f = Flyer(k.parts);
    Frames(1);
    const Vec3 at = f.transform().position();
    const Vec3 wingAt = f.wing1 ? Vec3(f.wing1->transform().localRotationZ(), 0, 0) : Vec3();
    const float noseY = f.nose ? f.nose->transform().localPosition().y : 0;
    Frames(20);
    EXPECT_EQ(std::fabs(f.transform().position().x - at.x) > 1, k.moves) << k.parts;
    // Local height leaves the flyer's own travel out of the swing.
    if (f.nose) {
      EXPECT_EQ(std::fabs(f.nose->transform().localPosition().y - noseY) > 0.05f, k.animates) << k.parts;
    }
    EXPECT_EQ(f.wing1->transform().localRotationZ() != wingAt.x, k.animates) << k.parts;
    Component::Destroy(f.gameObject());
  }
}

TEST_F(FlyersTest, TheBodyRipplesFromNoseToTailAndOnlyTheNonSharkFlaps) {
  for (bool shark : {false, true}) {
    SCOPED_TRACE(shark ? "shark" : "flyer");
    flyingEnemy& f = Flyer("nbBtw");
    f.isShark = shark;
    Frames(1);
    float wingLo = 1e9f, wingHi = -1e9f;
    float lag1 = 0, lag3 = 0;
    // The largest gap over 60 frames is kept, since two segments can pass the same height at one
    // instant.
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      // Each segment trails the one before it: the tail lags the nose most.
      lag1 = std::max(lag1, std::fabs(f.nose->transform().localPosition().y - f.body1->transform().localPosition().y));
      lag3 = std::max(lag3, std::fabs(f.nose->transform().localPosition().y - f.tail->transform().localPosition().y));
      // Measured from 270 degrees, so that the stroke reads as 0 to 120 across the turn of the
      // circle: a wing at 30 degrees gives 30 - 270 = -240, the same angle as 120. The margin of
      // -1 leaves a slightly negative result as it is instead of lifting it to almost 360, which
      // would spoil the maximum.
      const float wing = Mathf::WrapAngle(f.wing1->transform().localRotationZ() - 270);
      wingLo = std::min(wingLo, wing < -1 ? wing + 360 : wing);
      wingHi = std::max(wingHi, wing < -1 ? wing + 360 : wing);
    }
    EXPECT_GT(lag1, 0.01f);
    EXPECT_GT(lag3, lag1);
    EXPECT_FLOAT_EQ(f.body2->transform().localPosition().x, -4.f);  // x stays where it was made
    if (shark) {
      EXPECT_EQ(wingLo, wingHi);
    } else {
      EXPECT_NEAR(wingLo, 0, 6);    // from 270 degrees ...
      EXPECT_NEAR(wingHi, 120, 6);  // ... to 390 and back
    }
    Component::Destroy(f.gameObject());
    Frames(1);
  }
}

TEST_F(FlyersTest, AValkyrieFindsThePlayerFiresAtItInRealTimeAndGivesUpForGoodOnceItClimbsAway) {
  npcValkyrie& v = Make<npcValkyrie>({0, 0, 0}, "valkyrie");
  GameObject& pivot = scene().CreateObject("aimPivot", &v.transform());
  GameObject& muzzle = scene().CreateObject("shotPoint", &pivot.transform());
  muzzle.transform().SetLocalPosition({0, -2, 0});
  v.aimPivot = pivot;
  v.shotPoint = muzzle;
  v.bulletPref = ValkyrieShot();
  GameObject& player = Player({30, -10});
  Frames(10);
  EXPECT_TRUE(v.hasTarget);  // inside the 40-unit circle, after the first search at 0.1 s
  EXPECT_FALSE(v.IsInvoking());
  EXPECT_EQ(Count("vshot"), 0);  // nothing before 4 s of real time

  while (Count("vshot") == 0) Frames(1);
  const double firstShot = Time::realtimeSinceStartup();
  EXPECT_GT(firstShot, 4.0);
  EXPECT_LT(firstShot, 4.0 + 1.5 / 60);
  // The shot flies at the player: the muzzle's down side points there by now.
  GameObject& shot = *All("vshot").front();
  const float d0 = Vec2::Distance(shot.transform().position().xy(), player.transform().position().xy());
  Frames(30);
  // In 30 frames a shot covers 7.5 units at 15 units a second; closing in by 6 leaves room for aim
  // that is slightly off.
  EXPECT_LT(Vec2::Distance(shot.transform().position().xy(), player.transform().position().xy()), d0 - 6);

  while (Count("vshot") < 2) Frames(1);
  EXPECT_NEAR(Time::realtimeSinceStartup() - firstShot, 4.0, 2.0 / 60);

  // More than 15 units above: no more shots, ever, even when the player comes back down.
  player.transform().SetPosition({5, 16});
  Frames(2);
  EXPECT_FALSE(v.hasTarget);
  EXPECT_FLOAT_EQ(v.angle, 0);
  player.transform().SetPosition({5, -5});
  // 400 frames are about 6.7 s, longer than the 4 s between shots and the 5 s a shot lives, and
  // (5, -5) is well inside the circle: the absence of shots shows that the search was not started
  // again.
  Frames(400);
  EXPECT_FALSE(v.hasTarget);
  EXPECT_EQ(Count("vshot"), 0);  // the earlier ones removed themselves after 5 s
  EXPECT_NEAR(Mathf::WrapAngle(pivot.transform().rotationZ()), 0, 1);  // the aim eased back down
}

TEST_F(FlyersTest, AValkyrieDoesNotSeeAPlayerOutsideItsCircle) {
  npcValkyrie& v = Make<npcValkyrie>({0, 0, 0}, "valkyrie");
  Player({41.5f, 0});
  Frames(130);
  EXPECT_FALSE(v.hasTarget);
  EXPECT_TRUE(v.IsInvoking());
}

TEST_F(FlyersTest, ACannonFiresOnEvery200thPhysicsStepWithItsFlashAndShootState) {
  enemyCannon& c = Cannon(-5);
  const long start = steps();
  EXPECT_FLOAT_EQ(c.transform().position().x, -5.f);
  while (Count("shot") == 0) Steps(1);
  EXPECT_EQ(steps() - start, 200);
  EXPECT_TRUE(c.anim->IsInState(EnemyNames::kCannonShootState));
  EXPECT_EQ(c.particles->particleCount(), 5);
  GameObject* first = All("shot").front();
  EXPECT_EQ(c.bulletHolder.get(), first);
  while (Count("shot") == 1) Steps(1);
  // The loop above ends at any change in the count, so the total is what shows a second shot 200
  // steps after the first.
  EXPECT_EQ(steps() - start, 400);
}

// The tell: the muzzle glows for the last half second of physics steps before each shot.
TEST_F(FlyersTest, ACannonsMuzzleGlowsForTheLastHalfSecondBeforeEachShot) {
  enemyCannon& c = Cannon(-5);
  c.glow = scene().CreateObject("glow", &c.transform());
  const int lead = int(std::lround(enemyCannon::kGlowLead / Time::fixedDeltaTime()));
  for (int shot = 1; shot <= 2; ++shot) {
    int lit = 0;
    while (Count("shot") < shot) {
      Steps(1);
      if (Count("shot") < shot) lit = c.glow->activeSelf() ? lit + 1 : 0;
    }
    EXPECT_NEAR(lit, lead, 1) << "shot " << shot;
    EXPECT_FALSE(c.glow->activeSelf()) << "still lit after shot " << shot;
  }
}

TEST_F(FlyersTest, TheCannonsSideDecidesItsFacingAndItsShotsDirection) {
  // x = 0 still counts as left and x = 1 is the first column on the right. A left cannon keeps
  // scale 1 and fires towards +x; a right one is mirrored and fires towards -x.
  struct Case {
    int x;
    bool left;
  } cases[] = {{0, true}, {1, false}, {-21, true}, {20, false}};
  for (const Case& k : cases) {
    enemyCannon& c = Cannon(k.x);
    EXPECT_FLOAT_EQ(c.transform().position().x, float(k.x));
    EXPECT_EQ(c.leftCannon, k.left) << k.x;
    EXPECT_EQ(c.transform().localScale().x, k.left ? 1.f : -1.f) << k.x;
    c.manualTimer = c.shotTimer;  // the next step fires
    Steps(1);
    ASSERT_TRUE(c.bulletHolder);
    GameObject& shot = *c.bulletHolder;
    EXPECT_EQ(shot.transform().localScale().x, k.left ? 1.f : -1.f) << k.x;
    const float x0 = shot.transform().position().x;
    Frames(6);
    EXPECT_NEAR(shot.transform().position().x - x0, (k.left ? 15.f : -15.f) * 6 / 60, 1e-3f) << k.x;
    Component::Destroy(c.gameObject());
    Component::Destroy(shot);
    Frames(1);
  }
}

// Floors are whole across, so a cannon does not probe for gap markers by itself; asked to,
// it moves off a marker under it.
TEST_F(FlyersTest, ACannonOverAGapMarkerMovesTowardsTheMiddleAndFacesWhereItFiresWhenItChecks) {
  // GapCheck moves the cannon 10 units towards the middle: -15 becomes -5 and 15 becomes 5, each
  // still on its side. From -3 it crosses over to 7, so it must also turn round and become a right
  // cannon.
  struct Case {
    int x;
    float expectedX;
    bool left;
  } cases[] = {{-15, -5, true}, {15, 5, false}, {-3, 7, false}};
  for (const Case& k : cases) {
    GameObject& marker = scene().CreateObject("gap");
    marker.SetTag(Tags::GapCheck);
    marker.transform().SetPosition({0, -5.25f, 0});
    // 60 wide around x = 0, the marker reaches from -30 to 30, under the cannon in each case both
    // before and after its move.
    marker.AddComponent<BoxCollider2D>(Vec2{60, 0.2f}).SetTrigger(true);
    enemyCannon& c = Cannon(k.x);
    EXPECT_FLOAT_EQ(c.transform().position().x, float(k.x)) << "placed, it stays where it was put";
    EXPECT_TRUE(c.checkGap) << k.x;
    c.GapCheck();
    EXPECT_FLOAT_EQ(c.transform().position().x, k.expectedX) << k.x;
    EXPECT_FALSE(c.checkGap) << k.x;
    EXPECT_EQ(c.leftCannon, k.left) << k.x;
    EXPECT_EQ(c.transform().localScale().x < 0, !k.left) << k.x;
    Component::Destroy(c.gameObject());
    Component::Destroy(marker);
    Frames(1);
  }
  // Without a marker under it the cannon stays where it was put.
  enemyCannon& c = Cannon(-15);
  c.GapCheck();
  EXPECT_FLOAT_EQ(c.transform().position().x, -15.f);
  EXPECT_TRUE(c.checkGap);
}

TEST_F(FlyersTest, ShotsFlyTheirOwnWayAndGoAfterFiveSecondsEvenThroughAPause) {
  // The turns tell the two apart: 60 degrees has no effect on the cannon's shot, while -90 turns
  // the valkyrie's own right to straight down.
  GameObject& cannonShot = *scene().Spawn(CannonShot(), {0, 0, 0}, Quat::FromZ(60));
  GameObject& valkShot = *scene().Spawn(ValkyrieShot(), {0, 10, 0}, Quat::FromZ(-90));
  Frames(6);
  EXPECT_NEAR(cannonShot.transform().position().x, 1.5f, 1e-3f);  // world +x, whatever its rotation
  EXPECT_NEAR(cannonShot.transform().position().y, 0, 1e-4f);
  EXPECT_NEAR(valkShot.transform().position().y, 10 - 1.5f, 1e-3f);  // along its own right: down
  run->paused = true;
  const Vec3 c0 = cannonShot.transform().position(), v0 = valkShot.transform().position();
  Frames(60);
  EXPECT_EQ(cannonShot.transform().position(), c0);
  EXPECT_EQ(valkShot.transform().position(), v0);
  // 6 + 60 + 240 frames make 5.1 s, just over a shot's life, with the pause still on. The
  // references above must not be used after this.
  Frames(4 * 60);
  EXPECT_EQ(Count("shot"), 0);
  EXPECT_EQ(Count("vshot"), 0);
}

TEST_F(FlyersTest, PausedCannonsCountNothingWhileFlyersAndTheScrollerKeepGoing) {
  enemyCannon& c = Cannon(-5);
  flyingEnemy& f = Flyer("nbBtw");
  GameObject& strip = scene().CreateObject("waves");
  strip.transform().SetLocalPosition({0, -3, 0});
  waveMasterController& w = strip.AddComponent<waveMasterController>();
  Frames(1);
  Steps(50);
  run->paused = true;
  const float counter = c.manualTimer;
  const Vec3 flyerAt = f.transform().position();
  Steps(300);
  EXPECT_FLOAT_EQ(c.manualTimer, counter);
  EXPECT_EQ(Count("shot"), 0);
  EXPECT_NE(f.transform().position().x, flyerAt.x);
  // The strip's x follows game time at 15 units a second and starts over every 104.5; the pause
  // flag does not stop that clock.
  const double expected = std::fmod(Time::time() * 15, 104.5);
  EXPECT_NEAR(w.transform().localPosition().x, expected, 1e-3);
  EXPECT_FLOAT_EQ(w.transform().localPosition().y, -3.f);
  run->paused = false;
  Steps(150);
  EXPECT_EQ(Count("shot"), 1);  // 50 + 150 unpaused steps
}

TEST_F(FlyersTest, AValkyrieThatFirstSeesThePlayerLateFiresInItsFirstFrameOfAiming) {
  Frames(5 * 60);  // the app has run for more than the first cooldown
  npcValkyrie& v = Make<npcValkyrie>({0, 0, 0}, "valkyrie");
  GameObject& muzzle = scene().CreateObject("shotPoint", &v.transform());
  // No aimPivot is set: the muzzle hangs straight from the valkyrie, and it still has to fire.
  v.shotPoint = muzzle;
  v.bulletPref = ValkyrieShot();
  Player({10, 0});
  while (!v.hasTarget) {
    ASSERT_EQ(Count("vshot"), 0);
    Frames(1);
  }
  Frames(1);  // the search ran after this frame's Update: aiming starts with the next one
  EXPECT_EQ(Count("vshot"), 1);
  EXPECT_NEAR(v.shotCooldown, Time::realtimeSinceStartup() + 4, 1e-3);
}
