// The climb end to end, through the real game scene on the in-process engine (the same engine
// the headless binary runs): a tapping player scores, the tower fills and stays bounded, and
// the tutorial comes once per data folder. The tower is kept bare (scenes/BareTower.h): these
// are the climb's own mechanics, not its hazards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scenes/BareTower.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputControl.h"
#include "platform/storage/SettingsStore.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/Scenes.h"
#include "stage/stageMaker.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using namespace sky;

namespace {

constexpr int kFps = 60;
constexpr int kTapEvery = 45;  // 0.75 s
const Vec2 kTapAt{360, 900};   // mid screen, clear of every button

class ClimbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    dir = OwnTempPath("skyclimb-climb-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    RegisterScenes();
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(dir);
    Log::SetEcho(true);
  }
  void Launch(uint64_t seed, bool play, const fs::path& data) {
    engine.reset();
    EngineConfig config;
    config.headless = true;
    config.render = false;
    config.seed = seed;
    config.play = play;
    config.dataDir = data.string();
    engine = std::make_unique<Engine>(config);
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    KeepTowerBare();
  }
  std::vector<GameObject*> Roots(std::string_view namePrefix) {
    std::vector<GameObject*> out;
    for (const auto& o : engine->scene().objects())
      if (!o->pendingRemoval() && !o->transform().parent() && o->CompareTag(Tags::Floor) &&
          o->name().rfind(namePrefix, 0) == 0)
        out.push_back(o.get());
    return out;
  }
  int SavedInt(const fs::path& data, const char* key) {
    engine.reset();  // the game's store closes first
    return SettingsStore::Open(data.string())->GetInt(key, -1);
  }

  fs::path dir;
  std::unique_ptr<Engine> engine;
};

struct RunResult {
  int finalScore = 0;
  int bestScore = 0;
  int mostFloors = 0;
  int floors = 0;  // counted floors the standing scene has spawned
};

// Counted floors the tower may stand ahead of the limit while a cannon's throw carries the
// knight up: its flight's top with room, some 110 units, is about seven floors over its feet.
constexpr int kAheadOfAThrow = 6;

TEST_F(ClimbTest, TappingPlayerScoresOnMostSeedsAndTheTowerStaysBounded) {
  int good = 0;
  std::string summary;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Launch(seed, true, dir / ("seed" + std::to_string(seed)));
    RunResult r;
    for (int frame = 1; frame <= 30 * kFps; ++frame) {
      if (frame % kTapEvery == 0) InputControl::PushTap(kTapAt, 0, false);
      engine->RunFrames(1);
      KeepTowerBare();
      if (levelManager::instance) r.bestScore = std::max(r.bestScore, levelManager::instance->score);
      r.mostFloors = std::max(r.mostFloors, int(Roots("").size()));
      // Past the limit only while the knight's climb carries it high (see stageMaker::BuildAhead).
      if (stageMaker::Instance) {
        ASSERT_LE(stageMaker::Instance->floorCount, stageMaker::Instance->floorMax + kAheadOfAThrow);
      }
    }
    ASSERT_TRUE(levelManager::instance);
    r.finalScore = levelManager::instance->score;
    ASSERT_TRUE(stageMaker::Instance);
    r.floors = stageMaker::Instance->totalFloorCount;
    // Floors standing never exceed the counted limit with the steps ahead of a throw, their
    // uncounted partners (the second template of a long step) and the seven tutorial floors.
    EXPECT_LE(r.mostFloors, 2 * (4 + kAheadOfAThrow) + 7) << "seed " << seed;
    // Floors swept below the view freed places for new ones on top.
    EXPECT_GT(r.floors, stageMaker::Instance->floorMax) << "seed " << seed;
    good += r.finalScore >= 3;
    summary += " seed " + std::to_string(seed) + ": " + std::to_string(r.finalScore) + " (best " +
               std::to_string(r.bestScore) + ", floors " + std::to_string(r.floors) + ")";
  }
  EXPECT_GE(good, 8) << summary;
  RecordProperty("scores", summary);
}

TEST_F(ClimbTest, FreshDataFolderGetsTheTutorialOnceUnderFourCountedFloors) {
  const fs::path data = dir / "data";
  Launch(1, false, data);
  engine->RunFrames(kFps);
  ASSERT_TRUE(stageMaker::Instance);
  EXPECT_EQ(stageMaker::Instance->floorCount, 4);
  EXPECT_EQ(stageMaker::Instance->totalFloorCount, 4);
  const std::vector<GameObject*> tutorial = Roots("tutorial");
  EXPECT_EQ(tutorial.size(), 7u);
  std::vector<GameObject*> counted;
  for (GameObject* f : Roots(""))
    if (f->name().rfind("tutorial", 0) != 0) counted.push_back(f);
  ASSERT_EQ(counted.size(), 4u);
  float topTutorial = -1e9f, lowestCounted = 1e9f;
  for (GameObject* t : tutorial) topTutorial = std::max(topTutorial, t->transform().position().y);
  for (GameObject* c : counted) lowestCounted = std::min(lowestCounted, c->transform().position().y);
  EXPECT_GT(lowestCounted, topTutorial);
  EXPECT_EQ(SavedInt(data, PrefKeys::kPlayCount), 1);

  // The next launch on the same folder builds the tower from the ground with no tutorial.
  Launch(2, false, data);
  engine->RunFrames(kFps);
  EXPECT_TRUE(Roots("tutorial").empty());
  ASSERT_TRUE(stageMaker::Instance);
  EXPECT_EQ(stageMaker::Instance->floorCount, 4);
  float lowest = 1e9f;
  for (GameObject* f : Roots("")) lowest = std::min(lowest, f->transform().position().y);
  EXPECT_FLOAT_EQ(lowest, 0);
  EXPECT_EQ(SavedInt(data, PrefKeys::kPlayCount), 1);
}

}  // namespace
