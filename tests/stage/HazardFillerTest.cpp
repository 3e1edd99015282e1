// The three fillers on stand-in pools: how many they place at each difficulty, which lists
// they draw from, where each kind goes, the brick rule, the coin bunch, and what happens
// when the aerial points run out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FillerFixture.h"
#include "platform/core/Log.h"
#include "stage/HazardFiller.h"
#include "stage/HazardFillerLong.h"
#include "stage/HazardFillerWeightless.h"

using namespace sky;

namespace {
const Vec3 kGroundNpcAt{3, 1, 0}, kAirNpcAt{-4, 9, 0}, kGroundHazardAt{40, 2, 1}, kAirHazardAt{5, 7, 0},
    kCoinsAt{-2, 5, 0};

Template PlainFloor(bool allowBricks) {
  return Template("plain", [allowBricks](GameObject& root) {
    HazardFiller& f = root.AddComponent<HazardFiller>();
    f._groundNpcSpawnTransform = kit::Child(root, "gnPoint", kGroundNpcAt);
    f._airNpcSpawnTransform = kit::Child(root, "anPoint", kAirNpcAt);
    f._groundHazardSpawnTransform = kit::Child(root, "ghPoint", kGroundHazardAt);
    f._airHazardSpawnTransform = kit::Child(root, "ahPoint", kAirHazardAt);
    f._coinBunchTransform = kit::Child(root, "coinPoint", kCoinsAt);
    f.allowBricks = allowBricks;
  });
}

// A long (or water) floor with `points` aerial points at x = 10, 20, 30, ...
template <class Filler>
Template LongFloor(int points) {
  return Template("long", [points](GameObject& root) {
    Filler& f = root.AddComponent<Filler>();
    for (int i = 0; i < points; ++i)
      f._airHazardSpawnTransforms.push_back(kit::Child(root, "air", {10.f * (i + 1), 8, 0}));
    f._groundNpcSpawnTransform = kit::Child(root, "gnPoint", kGroundNpcAt);
  });
}

bool IsInteger(float v) { return std::fabs(v - std::round(v)) < 1e-4f; }
}  // namespace

TEST_F(FillerTest, PlainFloorPlacesDifficultyPlusOneFromOneOfFourLists) {
  // Which list was drawn shows in what comes out: hazards only come from the mixed list.
  for (int difficulty : {0, 3, 10}) {
    maker->difficulty = difficulty;
    int mixed = 0, ground = 0, aerial = 0, both = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      auto k = Kinds(Fill(PlainFloor(false), seed));
      const int total = k['g'] + k['h'] + k['a'] + k['x'];
      if (difficulty == 0) {
        ASSERT_EQ(total, 1) << "seed " << seed;
        continue;
      }
      if (k['h'] || k['x']) {
        ++mixed;  // the four actions once each
        EXPECT_EQ(k['g'], 1);
        EXPECT_EQ(k['h'], 1);
        EXPECT_EQ(k['a'], 1);
        EXPECT_EQ(k['x'], 1);
      } else if (k['g'] && k['a']) {
        ++both;
        EXPECT_EQ(total, std::min(6, difficulty + 1)) << "seed " << seed;
      } else {
        ++(k['g'] ? ground : aerial);
        EXPECT_EQ(total, 3) << "seed " << seed;  // three entries cap n however high the difficulty
      }
    }
    if (difficulty == 0) continue;
    for (int count : {mixed, ground, aerial, both}) EXPECT_NEAR(count / 200.0, 0.25, 0.08) << "difficulty " << difficulty;
  }
}

TEST_F(FillerTest, PlainFloorPutsEachKindAtItsPoint) {
  maker->difficulty = 3;
  int coins = 0;
  constexpr int kFloors = 300;
  for (uint64_t seed = 1; seed <= kFloors; ++seed) {
    for (const Placed& p : Fill(PlainFloor(false), seed)) {
      const Vec3 at = p.position;
      SCOPED_TRACE(p.name + " seed " + std::to_string(seed));
      if (p.name.rfind("gn", 0) == 0) {
        EXPECT_TRUE(IsInteger(at.x - kGroundNpcAt.x));
        EXPECT_GE(at.x - kGroundNpcAt.x, -17);
        EXPECT_LE(at.x - kGroundNpcAt.x, 16);
        EXPECT_EQ(at.y, kGroundNpcAt.y);
      } else if (p.name.rfind("gh", 0) == 0) {
        // The x is a world x of its own: the point's x (40) never shows.
        EXPECT_TRUE(IsInteger(at.x));
        EXPECT_GE(at.x, -15);
        EXPECT_LE(at.x, 14);
        EXPECT_EQ(at.y, kGroundHazardAt.y);
        EXPECT_EQ(at.z, kGroundHazardAt.z);
      } else if (p.name.rfind("an", 0) == 0) {
        EXPECT_EQ(at, kAirNpcAt);
      } else if (p.name.rfind("ah", 0) == 0) {
        EXPECT_EQ(p.name, "ah0");  // no bricks on this floor
        EXPECT_EQ(at, kAirHazardAt);
      } else if (p.name == "coinBunch") {
        ++coins;
        EXPECT_TRUE(IsInteger(at.x - kCoinsAt.x));
        EXPECT_GE(at.x - kCoinsAt.x, -8);
        EXPECT_LE(at.x - kCoinsAt.x, 7);
        EXPECT_EQ(at.y, kCoinsAt.y);
      }
    }
  }
  EXPECT_NEAR(double(coins) / kFloors, 0.6, 0.08);
}

TEST_F(FillerTest, BricksAllowedDrawEveryAerialHazard) {
  maker->difficulty = 3;
  std::map<std::string, int> names;
  for (uint64_t seed = 1; seed <= 120; ++seed)
    for (const Placed& p : Fill(PlainFloor(true), seed)) ++names[p.name];
  EXPECT_GT(names["ah0"], 0);
  EXPECT_GT(names["ah1"], 0);
}

TEST_F(FillerTest, LongFloorWithOnePointRunsAllEightActions) {
  maker->difficulty = 7;
  std::set<int> flyers;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    const auto placed = Fill(LongFloor<HazardFillerLong>(1), seed);
    auto k = Kinds(placed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(k['g'], 3);
    EXPECT_EQ(k['c'], 0);  // no coin bunch on long floors
    EXPECT_EQ(k['x'], 1);  // the one hazard always finds the point free: only it takes points
    // Flyers take the one point until the hazard has it; then aerial actions do nothing.
    bool pointTaken = false;
    for (const Placed& p : placed) {
      if (p.name.rfind("gn", 0) == 0) {
        EXPECT_EQ(p.position, kGroundNpcAt);  // no spread here
      }
      if (p.name.rfind("an", 0) == 0) {
        EXPECT_FALSE(pointTaken) << "a flyer after the hazard took the point";
        EXPECT_EQ(p.position, Vec3(10, 8, 0));
      }
      if (p.name.rfind("ah", 0) == 0) pointTaken = true;
    }
    flyers.insert(k['a']);
  }
  EXPECT_GT(flyers.size(), 2u);  // how many flyers come first depends on where the hazard falls
}

TEST_F(FillerTest, LongFloorHazardTakesTheFirstFreePointAndFlyersRoam) {
  maker->difficulty = 7;
  std::map<float, int> flyerXs;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    const auto placed = Fill(LongFloor<HazardFillerLong>(3), seed);
    EXPECT_EQ(Kinds(placed)['a'], 4);
    for (const Placed& p : placed) {
      if (p.name.rfind("ah", 0) == 0) {
        EXPECT_EQ(p.position, Vec3(10, 8, 0));
      }
      if (p.name.rfind("an", 0) == 0) ++flyerXs[p.position.x];
    }
  }
  EXPECT_EQ(flyerXs.size(), 3u);  // flyers go to any point, the used one included
  maker->difficulty = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) EXPECT_EQ(Fill(LongFloor<HazardFillerLong>(3), seed).size(), 1u);
}

TEST_F(FillerTest, WaterFloorPlacesFirstAerialHazardsOnPointsInOrder) {
  maker->difficulty = 1;
  Log::SetEcho(false);
  const auto placed = Fill(LongFloor<HazardFillerWeightless>(3), 5);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].name, "ah0");
  EXPECT_EQ(placed[0].position, Vec3(10, 8, 0));
  EXPECT_EQ(placed[1].name, "ah0");
  EXPECT_EQ(placed[1].position, Vec3(20, 8, 0));
  EXPECT_EQ(Log::Last(), "count: 2");

  // Fewer points than actions: the actions left find no point and place nothing.
  maker->difficulty = 5;
  EXPECT_EQ(Fill(LongFloor<HazardFillerWeightless>(2), 5).size(), 2u);
}

TEST_F(FillerTest, EmptyPoolsAndAMissingStageMakerPlaceNothing) {
  maker->difficulty = 9;
  maker->npcHazards.clear();
  maker->aerialNpcHazards.clear();
  maker->groundHazards.clear();
  maker->airHazards.clear();
  maker->coinBunch = Template();
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    EXPECT_TRUE(Fill(PlainFloor(true), seed).empty());
    EXPECT_TRUE(Fill(LongFloor<HazardFillerLong>(2), seed).empty());
    EXPECT_TRUE(Fill(LongFloor<HazardFillerWeightless>(2), seed).empty());
  }
  Component::Destroy(maker->gameObject());
  Frames(1);
  ASSERT_FALSE(stageMaker::Instance);
  EXPECT_TRUE(Fill(PlainFloor(false), 1).empty());
}

// The floor the character stands on fills as any other: only nothing is placed into the
// character itself (below).
TEST_F(FillerTest, FloorTheCharacterStandsOnFillsAsAnyOther) {
  maker->difficulty = 9;
  GameObject& pc = scene().CreateObject("pc");
  pc.transform().SetPosition({3, 0.2f, 0});
  EXPECT_FALSE(Fill(PlainFloor(true), 1).empty());
  EXPECT_FALSE(Fill(LongFloor<HazardFillerLong>(2), 1).empty());
  EXPECT_FALSE(Fill(LongFloor<HazardFillerWeightless>(2), 1).empty());
}

// A floor placed round the knight (its head in the floor's surface, or its body among the
// aerial points) fills, but nothing is placed into the knight itself.
TEST_F(FillerTest, NothingIsPlacedInOrAtTheCharacter) {
  maker->difficulty = 9;
  GameObject& pc = scene().CreateObject("pc");
  for (const Vec3 feet : {Vec3{kAirNpcAt.x, kAirNpcAt.y - 0.5f, 0}, Vec3{kGroundNpcAt.x + 10, -5, 0}, Vec3{20, 9, 0}}) {
    SCOPED_TRACE(feet.y);
    pc.transform().SetPosition(feet);
    auto inside = [&](const Placed& p) {
      return std::fabs(p.position.x - feet.x) < 1.5f + 3 && p.position.y - 1 < feet.y + 5.8f && p.position.y + 5 > feet.y;
    };
    size_t placed = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      for (const Template& floor : {PlainFloor(true), LongFloor<HazardFillerLong>(2)}) {
        const auto all = Fill(floor, seed);
        placed += all.size();
        for (const Placed& p : all) EXPECT_FALSE(inside(p)) << p.name << " at " << p.position.x << ", " << p.position.y;
      }
    }
    EXPECT_GT(placed, 40u);  // the floors fill all the same
  }
  // Away from the character the same floors fill as usual.
  pc.transform().SetPosition({0, 100, 0});
  EXPECT_GE(Fill(PlainFloor(true), 1).size(), 4u);
}

// A floor placed while the knight is down, at the stage maker's respawn point, is the floor
// the respawn sets it on: it stays empty. Alive, or at another floor, the floor fills.
TEST_F(FillerTest, FloorARespawnWillUseStaysEmpty) {
  maker->difficulty = 9;
  GameObject& pc = scene().CreateObject("pc");
  pc.transform().SetPosition({3, -60, 0});
  BoxCollider2D& body = kit::AddBox(pc, {3, 5.8f});
  struct Case {
    bool down;
    float respawnY;
    bool empty;
  } cases[] = {{true, 0, true}, {false, 0, false}, {true, 15, false}};
  for (const Case& c : cases) {
    body.SetEnabled(!c.down);
    maker->respawnPoint = {0, c.respawnY, 0};
    EXPECT_EQ(Fill(PlainFloor(true), 1).empty(), c.empty) << c.down << " " << c.respawnY;
    EXPECT_EQ(Fill(LongFloor<HazardFillerLong>(2), 1).empty(), c.empty) << c.down << " " << c.respawnY;
  }
}

