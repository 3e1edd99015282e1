// The stage maker and its spawn-point marker: how many floors stand, which kind comes at which
// floor number, how the long step stacks, the tutorial on the first run, the sweeper's rules
// and Reset. Every floor kind gets its own small template so a spawn can be told apart by name.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Tags.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "scenes/SceneKit.h"
#include "stage/HazardDraw.h"
#include "stage/SpawnPointRegister.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {

// A floor template: root tagged "Floor", a trash trigger under it, and its marker `height`
// above its base (distinct heights make every stacking step visible).
Template Floor(const std::string& name, float height, Quat rotation = Quat::Identity()) {
  return Template(
      name,
      [height](GameObject& root) {
        root.SetTag(Tags::Floor);
        kit::Trigger(root, "trash", Tags::TrashTrigger, {6, 1}, {0, -1, 0});
        kit::Child(root, "spawnPoint", {0, height, 0}).AddComponent<SpawnPointRegister>();
      },
      rotation);
}

// Marker heights per kind.
const std::map<std::string, float> kHeight = {
    {"plain", 10}, {"bonus", 11},  {"long", 12},   {"longBricks", 13}, {"longSpiky", 14},
    {"cannon", 15}, {"water", 16}, {"boss", 17},  {"tutA", 3},        {"tutB", 4},
    {"tutC", 5}};

void Dress(stageMaker& m) {
  m.platform = Floor("plain", kHeight.at("plain"));
  m.bonusRooms = {Floor("bonus", kHeight.at("bonus"))};
  m.platformLong = Floor("long", kHeight.at("long"));
  m.platformLongBreakables = Floor("longBricks", kHeight.at("longBricks"));
  m.platformLongSpiky = Floor("longSpiky", kHeight.at("longSpiky"));
  m.platformLongDonkeyCannon = Floor("cannon", kHeight.at("cannon"));
  m.platformLongWater = Floor("water", kHeight.at("water"));
  m.platformBoss = Floor("boss", kHeight.at("boss"));
}

class StageMakerTest : public EngineTest {
 protected:
  stageMaker& Make(const std::function<void(stageMaker&)>& configure = {}) {
    stageMaker* m = nullptr;
    scene().Batch([&] {
      GameObject& o = scene().CreateObject("stageMaker");
      m = &o.AddComponent<stageMaker>();
      Dress(*m);
      if (configure) configure(*m);
    });
    return *m;
  }
  // Runs one frame with the cooldown already over; returns the names of the roots it spawned.
  std::vector<std::string> Step(stageMaker& m) {
    m.floorSpawnTimer = 0;
    return SpawnedDuring([&] { Frames(1); });
  }
  std::vector<std::string> SpawnedDuring(const std::function<void()>& run) {
    const size_t before = scene().objects().size();
    run();
    std::vector<std::string> names;
    for (size_t i = before; i < scene().objects().size(); ++i) {
      const GameObject& o = *scene().objects()[i];
      if (!o.transform().parent() && o.CompareTag(Tags::Floor)) names.push_back(o.name());
    }
    return names;
  }
  GameObject* Root(const std::string& name) {
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->pendingRemoval() && !o->transform().parent()) return o.get();
    return nullptr;
  }
  int Live(const std::string& name) {
    int n = 0;
    for (const auto& o : scene().objects()) n += o->name() == name && !o->pendingRemoval();
    return n;
  }
};

TEST_F(StageMakerTest, FillsToFloorMaxOneStepPerCooldownThenWaits) {
  stageMaker& m = Make();
  ASSERT_EQ(m.floorMax, 4);
  std::vector<double> spawnTimes;
  int last = 0;
  for (int f = 0; f < 180; ++f) {
    Frames(1);
    if (m.floorCount != last) {
      spawnTimes.push_back(Time::realtimeSinceStartup());
      last = m.floorCount;
    }
  }
  ASSERT_EQ(spawnTimes.size(), 4u);
  EXPECT_EQ(m.totalFloorCount, 4);
  EXPECT_EQ(Live("plain") + Live("bonus"), 4);
  for (size_t i = 1; i < spawnTimes.size(); ++i) {
    const double gap = spawnTimes[i] - spawnTimes[i - 1];
    EXPECT_GE(gap, 0.2 - 1e-4) << "step " << i;
    EXPECT_LE(gap, 0.2 + 1.0 / 60 + 1e-4) << "step " << i;
  }
  // A full stack leaves the timer run out, so a freed place is filled on the very next frame.
  --m.floorCount;
  Frames(1);
  EXPECT_EQ(m.floorCount, 4);
  EXPECT_EQ(m.totalFloorCount, 5);
}

// Floor kind by the running floor number: P plain (or a bonus room), X long or cannon, B boss.
TEST_F(StageMakerTest, KindFollowsTheFloorNumberFromZero) {
  const std::string expected = "PPPPPPXPPXBPXPPXPPXPBXPPXPPXPPBPPXPP";  // t = 0 .. 35
  const std::set<std::string> plain = {"plain", "bonus"}, longOrCannon = {"long", "longBricks", "longSpiky", "cannon"},
                              longCannonOrWater = {"long", "longBricks", "longSpiky", "cannon", "water"};
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 1000; });
  for (int t = 0; t < int(expected.size()); ++t) {
    ASSERT_EQ(m.totalFloorCount, t);
    const int difficultyBefore = m.difficulty;
    const std::vector<std::string> spawned = Step(m);
    ASSERT_FALSE(spawned.empty()) << "t = " << t;
    const std::set<std::string>& allowed =
        expected[t] == 'P' ? plain : t >= stageMaker::kWaterFromFloor ? longCannonOrWater : longOrCannon;
    if (expected[t] == 'B') {
      EXPECT_EQ(spawned, std::vector<std::string>{"boss"}) << "t = " << t;
      EXPECT_EQ(m.difficulty, difficultyBefore + 1) << "t = " << t;
    } else {
      EXPECT_TRUE(allowed.count(spawned.front())) << "t = " << t << " spawned " << spawned.front();
      EXPECT_EQ(m.difficulty, difficultyBefore) << "t = " << t;
    }
  }
  EXPECT_EQ(m.difficulty, 3);  // t = 10, 20, 30
  EXPECT_EQ(m.floorCount, int(expected.size()));
}

struct KindCase {
  int t;
  std::set<std::string> firsts;  // what the step may place first
  bool raisesDifficulty;
};
// Names each case by its floor number: t0, t30.
void PrintTo(const KindCase& c, std::ostream* os) { *os << 't' << c.t; }

class StageMakerKindTest : public StageMakerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(StageMakerKindTest, DrawsOnlyItsKindsAndEachOfThem) {
  const KindCase& c = GetParam();
  stageMaker& m = Make([](stageMaker& s) {
    s.floorMax = 1000;
    s.difficulty = 5;
  });
  std::set<std::string> seen;
  for (int i = 0; i < 120; ++i) {
    m.totalFloorCount = c.t;
    const int difficultyBefore = m.difficulty;
    const std::vector<std::string> spawned = Step(m);
    ASSERT_FALSE(spawned.empty());
    seen.insert(spawned.front());
    EXPECT_TRUE(c.firsts.count(spawned.front())) << spawned.front();
    EXPECT_EQ(m.difficulty, difficultyBefore + (c.raisesDifficulty ? 1 : 0));
    if (c.raisesDifficulty) {
      EXPECT_EQ(Log::Last(), "difficulty up");
    }
    EXPECT_EQ(m.totalFloorCount, c.t + 1);
  }
  EXPECT_EQ(seen, c.firsts);
}

INSTANTIATE_TEST_SUITE_P(
    FloorNumbers, StageMakerKindTest,
    ::testing::Values(KindCase{0, {"plain", "bonus"}, false}, KindCase{5, {"plain", "bonus"}, false},
                      KindCase{6, {"long", "longBricks", "longSpiky", "cannon"}, false},
                      KindCase{10, {"boss"}, true}, KindCase{12, {"long", "longBricks", "longSpiky", "cannon"}, false},
                      KindCase{15, {"long", "longBricks", "longSpiky", "cannon", "water"}, false},
                      KindCase{30, {"boss"}, true},
                      KindCase{33, {"long", "longBricks", "longSpiky", "cannon", "water"}, false},
                      KindCase{35, {"plain", "bonus"}, false}, KindCase{60, {"boss"}, true}),
    ::testing::PrintToStringParamName());

TEST_F(StageMakerTest, BonusRoomIsTheRareOneAndCannonTakesAThird) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 100000; });
  int bonus = 0, cannon = 0;
  const int n = 800;
  auto clear = [&] {  // keeps the scene small over many steps; gone within a frame inside the cooldown
    for (GameObject* f : scene().FindGameObjectsWithTag(Tags::Floor)) scene().Destroy(*f);
    Frames(1);
  };
  for (int i = 0; i < n; ++i) {
    m.totalFloorCount = 1;
    std::vector<std::string> spawned = Step(m);
    ASSERT_FALSE(spawned.empty());
    bonus += spawned.front() == "bonus";
    clear();
    m.totalFloorCount = 9;
    spawned = Step(m);
    ASSERT_FALSE(spawned.empty());
    cannon += spawned.front() == "cannon";
    clear();
  }
  EXPECT_NEAR(bonus / double(n), 1.0 / 8, 0.04);
  EXPECT_NEAR(cannon / double(n), 1.0 / 3, 0.06);
}

// Water floors reach the climb: past floor 15, a quarter of the long steps (a sixth of the
// steps on multiples of 3) is one water floor, the cannon keeps its third.
TEST_F(StageMakerTest, WaterTakesAQuarterOfTheLongStepsFromFloorFifteen) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 100000; });
  int water = 0, cannon = 0;
  const int n = 900;
  for (int i = 0; i < n; ++i) {
    m.totalFloorCount = 21;
    const std::vector<std::string> spawned = Step(m);
    ASSERT_FALSE(spawned.empty());
    if (spawned.front() == "water") {
      EXPECT_EQ(spawned.size(), 1u);  // one floor, counted as one
      ++water;
    }
    cannon += spawned.front() == "cannon";
    for (GameObject* f : scene().FindGameObjectsWithTag(Tags::Floor)) scene().Destroy(*f);
    Frames(1);
  }
  EXPECT_NEAR(water / double(n), 2.0 / 3 / stageMaker::kWaterOneIn, 0.05);
  EXPECT_NEAR(cannon / double(n), 1.0 / 3, 0.06);
}

TEST_F(StageMakerTest, LongStepStacksTwoFloorsAndCountsAsOne) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 1000; });
  std::set<std::string> seconds;
  for (int i = 0; i < 60; ++i) {
    std::vector<std::string> spawned;
    const Vec3 base{0, 100.f * float(i), 0};
    int floorsBefore = 0;
    do {  // until the draw gives the long floors rather than the cannon
      m.totalFloorCount = 6;
      m.nextSpawnPoint = base;
      floorsBefore = m.floorCount;
      spawned = Step(m);
    } while (spawned == std::vector<std::string>{"cannon"});
    ASSERT_EQ(spawned.size(), 2u);
    seconds.insert(spawned[1]);
    EXPECT_TRUE(spawned[1] == "long" || spawned[1] == "longBricks") << spawned[1];
    const float first = kHeight.at(spawned[0]), second = kHeight.at(spawned[1]);
    // The two newest roots: the first at the base, the second on the first's marker.
    std::vector<GameObject*> roots;
    for (const auto& o : scene().objects())
      if (!o->transform().parent() && o->CompareTag(Tags::Floor)) roots.push_back(o.get());
    ASSERT_GE(roots.size(), 2u);
    EXPECT_FLOAT_EQ(roots[roots.size() - 2]->transform().position().y, base.y);
    EXPECT_FLOAT_EQ(roots.back()->transform().position().y, base.y + first);
    EXPECT_FLOAT_EQ(m.respawnPoint.y, base.y + first);
    EXPECT_FLOAT_EQ(m.nextSpawnPoint.y, base.y + first + second);
    EXPECT_EQ(m.floorCount - floorsBefore, 1);
    EXPECT_EQ(m.totalFloorCount, 7);
  }
  EXPECT_EQ(seconds, (std::set<std::string>{"long", "longBricks"}));
}

TEST_F(StageMakerTest, EveryFloorTakesThePlainFloorsRotationAndTheMarkersMoveThePoints) {
  stageMaker& m = Make([](stageMaker& s) {
    s.platform = Floor("plain", 10, Quat::FromZ(90));
    s.platformBoss = Floor("boss", 17, Quat::Identity());
    s.floorMax = 1000;
  });
  m.totalFloorCount = 10;
  m.nextSpawnPoint = {0, 50, 0};
  ASSERT_EQ(Step(m), std::vector<std::string>{"boss"});
  GameObject* boss = Root("boss");
  ASSERT_NE(boss, nullptr);
  EXPECT_NEAR(boss->transform().rotation().ZDegrees(), 90, 1e-3);
  // The marker 17 up, turned a quarter: it lies 17 to the left of the base.
  EXPECT_NEAR(m.nextSpawnPoint.x, -17, 1e-3);
  EXPECT_NEAR(m.nextSpawnPoint.y, 50, 1e-3);
  EXPECT_FLOAT_EQ(m.respawnPoint.y, 50);

  // The water floor is placed the same way but is not a counted step.
  const int floors = m.floorCount, total = m.totalFloorCount;
  m.nextSpawnPoint = {0, 200, 0};
  m.SpawnWaterPlatform();
  ASSERT_NE(Root("water"), nullptr);
  EXPECT_FLOAT_EQ(Root("water")->transform().position().y, 200);
  EXPECT_EQ(m.floorCount, floors);
  EXPECT_EQ(m.totalFloorCount, total);
}

// A scene holding only a stage maker with three tutorial floors, loaded like a game scene.
class StageMakerTutorialTest : public StageMakerTest {
 protected:
  static constexpr const char* kScene = "stageMakerTutorialScene";
  void SetUp() override {
    StageMakerTest::SetUp();
    SceneRegistry::Register(kScene, [](Scene& s) {
      stageMaker& m = s.CreateObject("stageMaker").AddComponent<stageMaker>();
      Dress(m);
      m.Tutorials = {Floor("tutA", kHeight.at("tutA")), Floor("tutB", kHeight.at("tutB")),
                     Floor("tutC", kHeight.at("tutC"))};
    });
  }
};

TEST_F(StageMakerTutorialTest, FirstRunPlacesTheTutorialFromTheOriginThenTheFloorsContinue) {
  ASSERT_TRUE(engine->LoadFirstScene(kScene));
  const std::vector<std::string> spawned = SpawnedDuring([&] { Frames(1); });
  ASSERT_EQ(spawned.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(spawned.begin(), spawned.begin() + 3),
            (std::vector<std::string>{"tutA", "tutB", "tutC"}));
  EXPECT_FLOAT_EQ(Root("tutA")->transform().position().y, 0);
  EXPECT_FLOAT_EQ(Root("tutB")->transform().position().y, 3);
  EXPECT_FLOAT_EQ(Root("tutC")->transform().position().y, 7);
  // The first counted floor sits on the last tutorial floor's marker.
  EXPECT_FLOAT_EQ(Root(spawned[3])->transform().position().y, 12);
  ASSERT_TRUE(stageMaker::Instance);
  EXPECT_EQ(stageMaker::Instance->floorCount, 1);
  EXPECT_EQ(stageMaker::Instance->totalFloorCount, 1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kPlayCount, 0), 1);

  // The next load of the scene starts from the origin with no tutorial.
  ASSERT_TRUE(scene().LoadScene(kScene));
  Frames(1);
  const std::vector<std::string> again = SpawnedDuring([&] { Frames(30); });
  EXPECT_EQ(Live("tutA") + Live("tutB") + Live("tutC"), 0);
  ASSERT_FALSE(again.empty());
  EXPECT_FLOAT_EQ(Root(again[0])->transform().position().y, 0);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kPlayCount, 0), 1);
}

TEST_F(StageMakerTutorialTest, AnEarlierPlayCountMeansNoTutorialAndStaysAsItWas) {
  Prefs::SetInt(PrefKeys::kPlayCount, 3);
  ASSERT_TRUE(engine->LoadFirstScene(kScene));
  Frames(1);
  EXPECT_EQ(Live("tutA") + Live("tutB") + Live("tutC"), 0);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kPlayCount, 0), 3);
}

// --floor N: the tower goes on from floor N at its difficulty, without the tutorial.
TEST_F(StageMakerTutorialTest, AStartFloorSkipsTheTutorialAndRaisesTheDifficultyByTheBossFloorsBelow) {
  struct Case {
    int startFloor, bossFloorsBelow;
  };
  for (const Case c : {Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{21, 2}, Case{95, 9}})
    EXPECT_EQ(stageMaker::BossFloorsBelow(c.startFloor), c.bossFloorsBelow) << c.startFloor;

  SceneRegistry::Register("startFloorScene", [](Scene& s) {
    stageMaker& m = s.CreateObject("stageMaker").AddComponent<stageMaker>();
    Dress(m);
    m.Tutorials = {Floor("tutA", 1)};
    m.difficulty = 2;
    m.startFloor = 25;
  });
  ASSERT_TRUE(engine->LoadFirstScene("startFloorScene"));
  const std::vector<std::string> spawned = SpawnedDuring([&] { Frames(1); });
  EXPECT_EQ(Live("tutA"), 0);
  ASSERT_TRUE(stageMaker::Instance);
  EXPECT_EQ(stageMaker::Instance->difficulty, 2 + 2);  // floors 10 and 20 lie below
  EXPECT_EQ(stageMaker::Instance->totalFloorCount, 26);  // 25 climbed, then the first one placed
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kPlayCount, 0), 0);  // a development start leaves it alone
}

TEST_F(StageMakerTest, ASecondMakerRemovesItselfAndTheFirstStaysTheInstance) {
  stageMaker& first = Make();
  stageMaker& second = Make();
  EXPECT_EQ(stageMaker::Instance.get(), &first);
  EXPECT_TRUE(second.gameObject().pendingRemoval());
  Frames(1);
  EXPECT_EQ(stageMaker::Instance.get(), &first);
  scene().Destroy(first.gameObject());
  Frames(1);
  EXPECT_FALSE(stageMaker::Instance);
}

struct SweepCase {
  const char* tag;
  bool trigger;
  bool removed;
};
// Names each case by the tag and the kind of collider: coinTrigger, enemySolid.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.tag << (c.trigger ? "Trigger" : "Solid"); }

class StageMakerSweepTest : public StageMakerTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(StageMakerSweepTest, RemovesWhatItPassesExceptTheEraserAndWater) {
  const SweepCase& c = GetParam();
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 0; });
  GameObject& thing = scene().CreateObject("thing");
  thing.SetTag(Tag::Named(c.tag));
  BoxCollider2D& box = kit::AddBox(thing, {1, 1}, {}, c.trigger);
  m.floorCount = 2;
  if (c.trigger) {
    m.OnTriggerEnter2D(box);
  } else {
    Collision2D hit;
    hit.collider = &box;
    hit.gameObject = &thing;
    m.OnCollisionEnter2D(hit);
  }
  EXPECT_EQ(thing.pendingRemoval(), c.removed);
  EXPECT_EQ(m.floorCount, 2);  // only floors free a place
}

INSTANTIATE_TEST_SUITE_P(Tags, StageMakerSweepTest,
                         ::testing::Values(SweepCase{"coin", true, true}, SweepCase{"Untagged", true, true},
                                           SweepCase{"eraser", true, false}, SweepCase{"weightless", true, false},
                                           SweepCase{"enemy", false, true}, SweepCase{"weightless", false, true},
                                           SweepCase{"eraser", false, false}),
                         ::testing::PrintToStringParamName());

// Regression: the sweeper's solid contact removed only the collider's own object, so an enemy
// of several colliders lost one part and flew on. It removes the object that owns the body.
TEST_F(StageMakerTest, ASolidContactRemovesTheWholeOfWhatOwnsTheBody) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 0; });
  GameObject& enemy = scene().CreateObject("enemy");
  enemy.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& head = scene().CreateObject("head", &enemy.transform());
  GameObject& tail = scene().CreateObject("tail", &enemy.transform());
  head.SetTag(Tags::Enemy);
  tail.SetTag(Tags::Enemy);
  BoxCollider2D& tailBox = kit::AddBox(tail, {1, 1});
  kit::AddBox(head, {1, 1});
  Collision2D hit;
  hit.collider = &tailBox;
  hit.gameObject = &tail;
  hit.rigidbody = tailBox.attachedRigidbody();
  m.OnCollisionEnter2D(hit);
  EXPECT_TRUE(enemy.pendingRemoval());
  Frames(1);
  EXPECT_EQ(Live("head") + Live("tail") + Live("enemy"), 0);
}

// Regression: every floor swept lowered the count, counted or not, so each tutorial floor and
// each long step's second floor let the tower ahead grow by one for good (34 floors after
// 20000 frames). Only the floors a step counted free a place.
TEST_F(StageMakerTest, TrashTriggerRemovesItsFloorButOnlyCountedFloorsFreeAPlace) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 1; });
  auto trashOf = [](GameObject& floor) {
    for (BoxCollider2D* b : floor.GetComponentsInChildren<BoxCollider2D>())
      if (b->gameObject().CompareTag(Tags::TrashTrigger)) return b;
    return static_cast<BoxCollider2D*>(nullptr);
  };
  GameObject* uncounted = scene().Spawn(m.platform, {0, -50, 0}, Quat::Identity());  // like a tutorial floor
  ASSERT_NE(uncounted, nullptr);
  Frames(2);  // the floor step places and counts one floor
  ASSERT_EQ(m.floorCount, 1);
  m.OnTriggerEnter2D(*trashOf(*uncounted));
  EXPECT_TRUE(uncounted->pendingRemoval());
  EXPECT_EQ(m.floorCount, 1);
  GameObject* counted = nullptr;
  for (GameObject* f : scene().FindGameObjectsWithTag(Tags::Floor))
    if (f != uncounted) counted = f;
  ASSERT_NE(counted, nullptr);
  m.OnTriggerEnter2D(*trashOf(*counted));
  EXPECT_TRUE(counted->pendingRemoval());
  EXPECT_EQ(m.floorCount, 0);
}

TEST_F(StageMakerTest, ACountedFloorRemovedByOtherMeansStillFreesItsPlace) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 1; });
  Frames(2);
  ASSERT_EQ(m.floorCount, 1);
  for (GameObject* f : scene().FindGameObjectsWithTag(Tags::Floor)) scene().Destroy(*f);
  Frames(15);  // gone at the end of that frame; refilled once the 0.2 s cooldown is over
  EXPECT_EQ(m.floorCount, 1);  // the place was freed and filled again
  EXPECT_EQ(m.totalFloorCount, 2);
}

// The sweeper for real: a trigger band carried up through a floor's trash trigger.
TEST_F(StageMakerTest, SweeperPassingAFloorRemovesItAndANewOneComesOnTop) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 1; });
  kit::AddBox(m.gameObject(), {80, 4}, {}, true);
  m.gameObject().transform().SetPosition({0, -40, 0});
  Frames(3);
  Ref<GameObject> first = Root("plain") ? Root("plain") : Root("bonus");
  ASSERT_TRUE(first);
  ASSERT_EQ(m.floorCount, 1);
  m.gameObject().transform().SetPosition({0, -1, 0});
  Frames(2);
  EXPECT_FALSE(first);
  EXPECT_EQ(m.floorCount, 0);
  Frames(12);  // the cooldown since the first floor
  EXPECT_EQ(Live("plain") + Live("bonus"), 1);
  EXPECT_EQ(m.totalFloorCount, 2);
  EXPECT_EQ(m.floorCount, 1);
  GameObject* second = Root("plain") ? Root("plain") : Root("bonus");
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->transform().position().y, 10);
}

// Regression: a sweeper carried up further than its own height in one physics step (the view
// rushing after a knight shot out of a cannon) jumped past the floors' trash triggers without
// ever overlapping them; those floors stood below the view for good, kept their places, and
// the tower stopped growing. A trash trigger it has been under is swept all the same.
TEST_F(StageMakerTest, SweeperJumpingPastATrashTriggerStillSweepsTheFloor) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 2; });
  kit::AddBox(m.gameObject(), {80, 4}, {}, true);
  m.gameObject().transform().SetPosition({0, -40, 0});
  Frames(30);
  ASSERT_EQ(m.floorCount, 2);
  ASSERT_EQ(m.totalFloorCount, 2);
  const std::vector<GameObject*> placed = scene().FindGameObjectsWithTag(Tags::Floor);
  ASSERT_EQ(placed.size(), 2u);
  const Ref<GameObject> first = placed[0], second = placed[1];
  m.gameObject().transform().SetPosition({0, 40, 0});  // 80 units in one frame: both floors passed
  Frames(2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  Frames(30);
  EXPECT_EQ(m.totalFloorCount, 4);  // the tower goes on
  EXPECT_EQ(m.floorCount, 2);
}

// A floor placed while the view stands far above the tower's top is not taken for passed: the
// sweeper never was below it (sweeping each new floor at once would run the floor count away).
TEST_F(StageMakerTest, AFloorPlacedUnderTheSweeperStays) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 2; });
  kit::AddBox(m.gameObject(), {80, 4}, {}, true);
  m.gameObject().transform().SetPosition({0, 100, 0});
  Frames(60);
  EXPECT_EQ(m.floorCount, 2);
  EXPECT_EQ(m.totalFloorCount, 2);
  EXPECT_EQ(int(scene().FindGameObjectsWithTag(Tags::Floor).size()), 2);
}

// Regression: a floor placed under the line (a cannon shot carried the view far above the
// tower, then it came back down to a revived knight) stood for good once the climb went on
// past it, as the sweeper never passed over it. A boss room left so fired its pikemen into a
// pile of 80 bodies in 700 contacts by floor 1000 (the frame cost 4.4 times floor 10's). Once
// a floor built after it is swept, it goes too.
TEST_F(StageMakerTest, AFloorLeftUnderTheSweeperGoesWhenALaterFloorIsSwept) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 2; });
  kit::AddBox(m.gameObject(), {80, 4}, {}, true);
  m.gameObject().transform().SetPosition({0, 100, 0});
  Frames(30);
  const std::vector<GameObject*> placed = scene().FindGameObjectsWithTag(Tags::Floor);
  ASSERT_EQ(placed.size(), 2u);
  const Ref<GameObject> first = placed[0], second = placed[1];
  m.gameObject().transform().SetPosition({0, 16, 0});  // the line at 4: under the second only
  Frames(2);
  ASSERT_TRUE(first && second);
  m.gameObject().transform().SetPosition({0, 30, 0});  // past the second floor's trash trigger
  Frames(2);
  EXPECT_FALSE(second);
  EXPECT_FALSE(first);
  Frames(30);
  EXPECT_EQ(m.floorCount, 2);  // both places freed and filled again
  EXPECT_GE(m.totalFloorCount, 4);
}

// Regression: the sweeper removes only the parts it meets, so what a filler spawned kept its
// root for good once those were gone: a coin bunch with its three other shapes (inactive), a
// spike trap's frame, a flyer's body; about 17 objects a floor, 3000 more scene objects by
// floor 700. The stage maker removes them once the sweeper has passed them.
TEST_F(StageMakerTest, WhatAFillerSpawnedGoesOnceTheSweeperHasPassedIt) {
  stageMaker& m = Make([](stageMaker& s) { s.floorMax = 0; });
  kit::AddBox(m.gameObject(), {80, 4}, {}, true);
  m.gameObject().transform().SetPosition({0, -40, 0});
  const Template bunch("bunch", [](GameObject& root) {
    GameObject& shape = kit::Child(root, "otherShape");
    kit::AddBox(kit::Child(shape, "coin"), {1, 1}, {}, true);
    shape.SetActive(false);
  });
  Ref<GameObject> low = HazardDraw::Spawn(&bunch, {0, 0, 0});
  Ref<GameObject> high = HazardDraw::Spawn(&bunch, {0, 80, 0});
  ASSERT_TRUE(low && high);
  Frames(2);
  EXPECT_TRUE(low);
  m.gameObject().transform().SetPosition({0, 14, 0});  // the line: 14 - 2 - kPassedBelow = 2
  Frames(2);
  EXPECT_FALSE(low);
  EXPECT_EQ(Live("coin"), 1);
  EXPECT_TRUE(high);
}

TEST_F(StageMakerTest, ResetClearsTheFloorsAndStartsAgainFromTheOrigin) {
  stageMaker& m = Make([](stageMaker& s) { s.difficulty = 7; });
  Frames(60);
  ASSERT_EQ(m.floorCount, 4);
  GameObject& coin = scene().CreateObject("coin");
  m.Reset();
  EXPECT_FALSE(coin.pendingRemoval());
  int standing = 0;
  GameObject* fresh = nullptr;
  for (const auto& o : scene().objects())
    if (o->CompareTag(Tags::Floor) && !o->pendingRemoval()) {
      ++standing;
      fresh = o.get();
    }
  ASSERT_EQ(standing, 1);
  EXPECT_FLOAT_EQ(fresh->transform().position().y, 0);
  EXPECT_FLOAT_EQ(m.nextSpawnPoint.y, kHeight.at(fresh->name()));
  EXPECT_EQ(m.difficulty, 1);
  EXPECT_EQ(m.totalFloorCount, 1);
  EXPECT_EQ(m.floorCount, 0);
  Frames(60);
  EXPECT_EQ(m.floorCount, 4);
  EXPECT_EQ(m.totalFloorCount, 5);
}

}  // namespace

namespace {
// Counts the floors standing when the physics steps of the frame begin.
class FloorsAtFirstStep : public Component {
 public:
  int seen = -1;
  void FixedUpdate() override {
    if (seen >= 0) return;
    seen = 0;
    for (GameObject* f : gameObject().scene().FindGameObjectsWithTag(Tags::Floor)) seen += !f->pendingRemoval();
  }
};
}  // namespace

// After a scene load the first frame can be long (the load's own time): every start of the
// tower has its first floor before that frame's first physics step.
TEST_F(StageMakerTutorialTest, EveryStartHasAFloorUnderTheKnightBeforeTheFirstPhysicsStep) {
  struct Case {
    const char* name;
    int playCount, startFloor;
  };
  for (const Case c : {Case{"first launch", 0, 0}, Case{"later launch", 1, 0}, Case{"--floor 25", 1, 25}}) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt(PrefKeys::kPlayCount, c.playCount);
    const int startFloor = c.startFloor;
    SceneRegistry::Register("longFirstFrame", [startFloor](Scene& s) {
      stageMaker& m = s.CreateObject("stageMaker").AddComponent<stageMaker>();
      Dress(m);
      m.Tutorials = {Floor("tutA", 1)};
      m.startFloor = startFloor;
      s.CreateObject("probe").AddComponent<FloorsAtFirstStep>();
    });
    ASSERT_TRUE(scene().LoadScene("longFirstFrame"));
    Frames(1);  // the load takes effect at the end of this frame
    engine->Frame(0.2f, engine->simulatedRealTime() + 0.2, false);  // ten physics steps
    FloorsAtFirstStep* probe = scene().FindObjectOfType<FloorsAtFirstStep>();
    ASSERT_NE(probe, nullptr);
    EXPECT_GE(probe->seen, 1);
  }
}

// A knight thrown straight up as fast as a cannon throws it, in frames of every length: the
// tower is always built above the top of its flight, so it passes no height where no floor
// stands, and the boss floor above it is placed before the knight could reach it.
TEST_F(StageMakerTest, NoThrowOutrunsTheTower) {
  for (float frame : {1.f / 60, 0.1f, 0.25f}) {
    SCOPED_TRACE(frame);
    EngineConfig config;
    config.render = false;
    engine.reset();
    engine = std::make_unique<Engine>(config);
    stageMaker& m = Make([](stageMaker& s) { s.totalFloorCount = 8; });
    GameObject& knight = scene().CreateObject("pc");
    knight.SetTag(Tags::Player);
    Rigidbody2D& body = knight.AddComponent<Rigidbody2D>();
    body.SetGravityScale(15);
    Frames(1);
    const float start = m.nextSpawnPoint.y;
    EXPECT_GE(start, stageMaker::kBuildAhead);
    body.SetVelocity({0, 160});
    float highest = 0, bossAt = -1, knightThen = 0;
    double real = engine->simulatedRealTime();
    for (int i = 0; i < int(3 / frame); ++i) {
      if (GameObject* boss = Root("boss"); boss && bossAt < 0) {
        bossAt = boss->transform().position().y;
        knightThen = knight.transform().position().y;
      }
      real += frame;
      engine->Frame(frame, real, false);
      const float y = knight.transform().position().y;
      highest = std::max(highest, y);
      EXPECT_LT(y + 5.8f, m.nextSpawnPoint.y) << "frame " << i;
    }
    EXPECT_GT(highest, 80);  // it did fly that high
    ASSERT_GE(bossAt, 0);    // floor 10 came
    EXPECT_LT(knightThen, bossAt);
    EXPECT_LT(bossAt, highest);
  }
}
