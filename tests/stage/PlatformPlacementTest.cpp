// The props that place things once: the two shufflers, the decorator and the three spawners.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "scenes/SceneKit.h"
#include "stage/PlatformShuffler.h"
#include "stage/donkeyCannonSpawn.h"
#include "stage/longPlatformRandomizer.h"
#include "stage/platformDecorator.h"
#include "stage/sharkSpawn.h"
#include "stage/spikeHazardSpawn.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
// Holds the helpers for tests that fill a component's public lists after AddComponent and then run
// one frame, so the placing has to happen in that frame and not while the component is being
// added.
class PlacementTest : public EngineTest {
 protected:
  GameObject& Floor() { return scene().CreateObject("floor"); }
  // Keeps the order of the scene's object list, which lets a test match the nth result to the nth
  // spawn point. Objects with a parent are skipped, so something placed under the floor would not
  // be counted.
  std::vector<GameObject*> Roots(const std::string& name) {
    std::vector<GameObject*> out;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->transform().parent() && !o->pendingRemoval()) out.push_back(o.get());
    return out;
  }
  // The builder adds nothing, so a spawned object is known by its name and position alone.
  Template Named(const std::string& name) { return Template(name, [](GameObject&) {}); }
};
}  // namespace

TEST_F(PlacementTest, ShufflersMovePiecesSidewaysOnly) {
  // Seeding before the frame that draws makes the positions the same on every run.
  Random::Seed(3);
  GameObject& floor = Floor();
  floor.transform().SetPosition({100, 50, 0});
  PlatformShuffler& shuffler = floor.AddComponent<PlatformShuffler>();
  longPlatformRandomizer& jiggle = floor.AddComponent<longPlatformRandomizer>();
  std::vector<GameObject*> wide, narrow;
  for (int i = 0; i < 12; ++i) {
    // Local x 60 is world 160, and the narrow pieces' 7 lies outside their range too, so a piece
    // left unmoved fails. The differing y values show up any change of height.
    wide.push_back(&kit::Child(floor, "wide", {60, float(i), 2}));
    narrow.push_back(&kit::Child(floor, "narrow", {7, float(i), 1}));
    shuffler.platforms.push_back(*wide.back());
    jiggle.platforms.push_back(*narrow.back());
  }
  Frames(1);
  std::set<int> spread;
  for (int i = 0; i < 12; ++i) {
    // The floor stands at x = 100, so a shuffler writing local x would leave the pieces between 79
    // and 121 and fail here.
    const Vec3 w = wide[size_t(i)]->transform().position();  // world x in [-21, 21]
    EXPECT_GE(w.x, -21);
    EXPECT_LE(w.x, 21);
    EXPECT_EQ(w.y, 50 + i);
    EXPECT_EQ(w.z, 2);
    // The cast comes before the integer division: x = -21 gives 0, x = 0 gives 21 / 14 = 1, x = 20
    // gives 41 / 14 = 2.
    spread.insert(int(w.x + 21) / 14);  // thirds of the range
    const Vec3 n = narrow[size_t(i)]->transform().localPosition();  // local x in [-0.5, 0.5]
    EXPECT_GE(n.x, -0.5f);
    EXPECT_LE(n.x, 0.5f);
    EXPECT_EQ(n.y, float(i));
    EXPECT_EQ(n.z, 1);
  }
  EXPECT_EQ(spread.size(), 3u);
}

TEST_F(PlacementTest, DecoratorShowsExactlyOneOfItsChildren) {
  const Template decorated("decorated", [](GameObject& root) {
    // All three start hidden, so a child found active was shown by the decorator, which is added
    // once they exist.
    for (const char* name : {"bush", "flag", "rock"}) kit::Child(root, name).SetActive(false);
    root.AddComponent<platformDecorator>();
  });
  std::set<std::string> shown;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Random::Seed(seed);
    // No frame runs before the check: the choice must be made by the time Spawn returns.
    GameObject* o = scene().Spawn(decorated, {}, Quat::Identity());
    ASSERT_NE(o, nullptr);
    int active = 0;
    for (Transform* child : o->transform().children())
      if (child->gameObject().activeSelf()) {
        ++active;
        shown.insert(child->gameObject().name());
      }
    EXPECT_EQ(active, 1) << "seed " << seed;
  }
  EXPECT_EQ(shown.size(), 3u);
  // Without children there is nothing to show, and nothing breaks.
  const Template bare("bare", [](GameObject& root) { root.AddComponent<platformDecorator>(); });
  EXPECT_NE(scene().Spawn(bare, {}, Quat::Identity()), nullptr);
}

TEST_F(PlacementTest, DonkeyCannonsLandWithinFifteenWhateverThePointsX) {
  Random::Seed(11);
  GameObject& floor = Floor();
  donkeyCannonSpawn& spawn = floor.AddComponent<donkeyCannonSpawn>();
  spawn.donkeyCannonObj = Named("cannon");
  // Two points lie outside the limit of 15, one at the centre and one right on the edge.
  for (float x : {40.f, -40.f, 0.f, 15.f}) spawn.spawnPoints.push_back(kit::Child(floor, "point", {x, 6, 0}));
  Frames(1);
  const auto cannons = Roots("cannon");  // free objects, not children of the floor
  ASSERT_EQ(cannons.size(), 4u);
  for (size_t i = 0; i < cannons.size(); ++i) {
    const Vec3 at = cannons[i]->transform().position();
    EXPECT_GE(at.x, -15);
    EXPECT_LE(at.x, 15);
    EXPECT_EQ(at.y, 6);
    // With cannons limited to 15, equality for the points that began at 40 and -40 holds only if
    // the points were moved too.
    EXPECT_EQ(at, spawn.spawnPoints[i]->transform().position());  // the point moved with it
  }
}

TEST_F(PlacementTest, SpikesComeAtSomePointsAndSharksAtAll) {
  Random::Seed(5);
  GameObject& floor = Floor();
  spikeHazardSpawn& spikes = floor.AddComponent<spikeHazardSpawn>();
  sharkSpawn& sharks = floor.AddComponent<sharkSpawn>();
  spikes.spikeHazardObj = Named("spike");
  sharks.shark = Named("shark");
  constexpr int kPoints = 400;
  // Each point has its own x, so a spike's x tells which point it came from.
  for (int i = 0; i < kPoints; ++i) spikes.spawnPoints.push_back(kit::Child(floor, "spikePoint", {float(i), 2, 0}));
  for (int i = 0; i < 3; ++i) sharks.sharkPoints.push_back(kit::Child(floor, "sharkPoint", {float(i), -3, 0}));
  floor.AddComponent<spikeHazardSpawn>().spikeHazardObj = Named("spike");  // no points: nothing
  Frames(1);
  const auto placed = Roots("spike");
  // About 160 of the 400 points, with 136 to 184 accepted.
  EXPECT_NEAR(double(placed.size()) / kPoints, 0.4, 0.06);
  std::set<float> xs;
  for (GameObject* s : placed) {
    EXPECT_EQ(s->transform().position().y, 2);
    xs.insert(s->transform().position().x);
  }
  // The set drops repeated values, so two spikes at one point would make it smaller than the list.
  EXPECT_EQ(xs.size(), placed.size());  // one per chosen point at most
  const auto fish = Roots("shark");
  ASSERT_EQ(fish.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fish[size_t(i)]->transform().position(), Vec3(float(i), -3, 0));
}

// A rolling spike drops from its point onto the surface: none comes down on the character.
TEST_F(PlacementTest, NoSpikeDropsOntoTheCharacter) {
  GameObject& pc = scene().CreateObject("pc");
  pc.transform().SetPosition({100, 0, 0});  // in the column of the point at x = 100
  Random::Seed(5);
  GameObject& floor = Floor();
  spikeHazardSpawn& spikes = floor.AddComponent<spikeHazardSpawn>();
  spikes.spikeHazardObj = Named("spike");
  for (int i = 0; i < 200; ++i) spikes.spawnPoints.push_back(kit::Child(floor, "spikePoint", {float(i), 11.9f, 0}));
  Frames(1);
  const auto placed = Roots("spike");
  // The expected share is 0.378, about 76 spikes, and 60 to 91 pass. The lower bound catches a
  // spawner that gives up far more than the column round the character.
  EXPECT_NEAR(double(placed.size()) / 200, 0.4 * 189 / 200, 0.08);  // the rest as before
  // The comparison is strict, so x = 94 and x = 106 must stay empty as well, and the nearest
  // spikes allowed are at 93 and 107.
  for (GameObject* s : placed) EXPECT_GT(std::fabs(s->transform().position().x - 100), 6) << "dropped onto the character";
}

