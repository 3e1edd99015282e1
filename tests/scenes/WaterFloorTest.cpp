// The water floor played through the real game scene on the in-process engine: a knight who
// keeps a brisk tap rhythm swims up through the pool and stands on the next floor within a
// few seconds, and swims on the way (each crossing is in water mode). A stroke lifts it about
// 4 units before its water gravity takes it back, so a slow rhythm stays low; at a tap every
// 0.4 s a swimmer may still bob at the surface without reaching the floor above (leaving the
// water halves its speed and brings its weight back). The pool stops 0.1 units under the next
// floor's top (it stood 0.3 units short, and a swimmer leaving it fell back more often).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/internal/InputControl.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/BareTower.h"
#include "scenes/ClimbFloorTemplates.h"
#include "scenes/FloorBuilder.h"
#include "scenes/Scenes.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {

const Vec2 kTapAt{360, 900};  // mid screen, clear of every button

// The bare tower, with a water floor for every step that would stack long floors or place
// the cannon floor (most multiples of 3 from floor 6).
void KeepTowerBareWithWater() {
  KeepTowerBare();
  if (stageMaker* maker = stageMaker::Instance.get()) {
    maker->platformLongSpiky = floors::LongWater();
    maker->platformLongDonkeyCannon = floors::LongWater();
  }
}

struct Crossings {
  int count = 0;
  int slowestFrames = 0;
  int unfinished = 0;  // still in the pool when the run ended
  std::string each;
};

// Plays `frames` frames tapping every `every` frames; a crossing runs from entering a water
// floor's pool to standing on the floor above it.
Crossings Swim(int every, uint64_t seed, int frames) {
  Log::SetEcho(false);
  RegisterScenes();
  EngineConfig config;
  config.headless = true;
  config.render = false;
  config.seed = seed;
  config.play = true;
  auto engine = std::make_unique<Engine>(config);
  Prefs::SetInt(PrefKeys::kPlayCount, 1);  // no tutorial
  EXPECT_TRUE(engine->LoadFirstScene("levelScene"));
  KeepTowerBareWithWater();
  Crossings c;
  int since = -1;
  float pool = 0;  // the base of the water floor being crossed
  const pcControl* last = nullptr;
  for (int f = 1; f <= frames; ++f) {
    if (f % every == 0) InputControl::PushTap(kTapAt, 0, false);
    engine->RunFrames(1);
    KeepTowerBareWithWater();
    if (!levelManager::instance || !levelManager::instance->pc) continue;
    const pcControl& pc = *levelManager::instance->pc->GetComponent<pcControl>();
    if (&pc != last) since = -1;  // a new run
    last = &pc;
    const float feet = pc.transform().position().y;
    if (since < 0 && pc.weightless) {
      pool = -1e9f;
      for (const auto& o : engine->scene().objects())
        if (o->name() == "platformLongWater" && !o->transform().parent() && o->transform().position().y <= feet + 6.5f)
          pool = std::max(pool, o->transform().position().y);
      since = f;
    }
    if (since >= 0 && !pc.weightless && pc.canJump && feet > pool + floors::kSpacing - 1) {
      ++c.count;
      c.slowestFrames = std::max(c.slowestFrames, f - since);
      char seconds[16];
      std::snprintf(seconds, sizeof seconds, " %.1f s", (f - since) / 60.0);
      c.each += seconds;
      since = -1;
    }
  }
  c.unfinished = since >= 0 && frames - since > 8 * 60;
  engine.reset();
  Log::SetEcho(true);
  return c;
}

class WaterFloorTest : public ::testing::TestWithParam<int> {};

TEST_P(WaterFloorTest, ASteadyTapperSwimsUpThroughEachPoolInAFewSeconds) {
  const Crossings c = Swim(GetParam(), 1, 40 * 60);
  EXPECT_GE(c.count, 2) << c.each;
  EXPECT_LE(c.slowestFrames, 8 * 60) << c.each;
  EXPECT_EQ(c.unfinished, 0) << c.each;
  RecordProperty("crossings", c.each);
}

// A tap every 0.2 s and every 0.3 s.
INSTANTIATE_TEST_SUITE_P(Rhythms, WaterFloorTest, ::testing::Values(12, 18),
                         [](const auto& info) { return "Every" + std::to_string(info.param); });

}  // namespace
