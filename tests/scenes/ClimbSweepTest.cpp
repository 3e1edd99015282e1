// A player who keeps tapping in a steady rhythm, through the real game scene on the in-process
// engine: every rhythm keeps scoring for a whole game minute, a jump with a boost after it
// climbs at least 20 floors in that minute, and nothing stops the knight under a floor on
// its way up. The tutorial floors let every rhythm out upward. The short table runs with the
// tests; tools/sweep.sh runs the long one (the disabled test at the end). The tower is kept
// bare (scenes/BareTower.h): these are the climb's own mechanics, not its hazards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/BareTower.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/internal/InputControl.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/FloorTemplates.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

constexpr int kMinute = 60 * 60;
const Vec2 kTapAt{360, 900};  // mid screen, clear of every button

// A tap every `every` frames from frame `first` (0: from frame `every`); with `boostAfter`, a
// second tap that many frames after each.
struct Rhythm {
  int every;
  int boostAfter = 0;
  uint64_t seed = 1;
  int first = 0;
};
void PrintTo(const Rhythm& r, std::ostream* os) {
  *os << "every " << r.every << (r.boostAfter ? " boost +" + std::to_string(r.boostAfter) : "") << " seed " << r.seed
      << (r.first ? " from " + std::to_string(r.first) : "");
}

struct Climb {
  int points = 0;                // floor points over the minute, across restarted runs
  int quarters[4] = {};          // of those, per quarter minute
  int bonks = 0;                 // rising, slowed by more than gravity with nothing to explain it
  std::string firstBonk;
  float highest = 0;             // the knight's highest feet
  int framesToLeaveTutorial = -1;
};

// Plays `frames` frames of the rhythm. `tutorial`: on a fresh data folder, else on one past
// its first run (no tutorial floors).
Climb Play(const Rhythm& r, bool tutorial, int frames = kMinute) {
  Log::SetEcho(false);
  RegisterScenes();
  EngineConfig config;
  config.headless = true;
  config.render = false;
  config.seed = r.seed;
  config.play = true;
  auto engine = std::make_unique<Engine>(config);  // in-memory settings: a fresh folder
  if (!tutorial) Prefs::SetInt(PrefKeys::kPlayCount, 1);
  EXPECT_TRUE(engine->LoadFirstScene("levelScene"));
  KeepTowerBare();
  // Standing on the first floor above the tutorial's top floor.
  const float aboveTutorial = float(floors::Tutorials().size()) * floors::kSpacing - 1;

  Climb c;
  int lastScore = 0;
  float lastVy = 0;
  bool lastWeightless = false;
  const pcControl* lastPc = nullptr;
  int lastTap = -10;
  const int first = r.first ? r.first : r.every;
  for (int frame = 1; frame <= frames; ++frame) {
    const int beat = frame < first ? -1 : (frame - first) % r.every;
    if (beat == 0 || (r.boostAfter && beat == r.boostAfter)) {
      InputControl::PushTap(kTapAt, 0, false);
      lastTap = frame;
    }
    const bool tap = frame - lastTap <= 1;  // a tap is released, and acts, in the frame after it began
    engine->RunFrames(1);
    KeepTowerBare();
    if (!levelManager::instance || !levelManager::instance->pc) continue;
    const int score = levelManager::instance->score;
    if (score < lastScore) lastScore = 0;  // a new run after a death
    c.points += score - lastScore;
    c.quarters[std::min(3, (frame - 1) * 4 / frames)] += score - lastScore;
    lastScore = score;

    const pcControl& pc = *levelManager::instance->pc->GetComponent<pcControl>();
    const float y = pc.transform().position().y;
    c.highest = std::max(c.highest, y);
    const bool standing = pc.canJump && !pc.donkeyCannoning && !pc.weightless;
    if (tutorial && c.framesToLeaveTutorial < 0 && standing && y > aboveTutorial) c.framesToLeaveTutorial = frame;
    const float vy = pc.thisRigidbody ? pc.thisRigidbody->velocity().y : 0;
    // Gravity takes 2.94 units/s in one 0.02 s step, and a frame holds at most one step.
    // Leaving water halves the speed, by design.
    const bool free = &pc == lastPc && !tap && !pc.dead && !pc.weightless && !lastWeightless && !pc.donkeyCannoning;
    if (free && lastVy > 15 && vy < lastVy - 10) {
      if (!c.bonks++)
        c.firstBonk = "frame " + std::to_string(frame) + " at y " + std::to_string(y) + ": " +
                      std::to_string(lastVy) + " -> " + std::to_string(vy);
    }
    lastVy = vy;
    lastWeightless = pc.weightless;
    lastPc = &pc;
  }
  engine.reset();
  Log::SetEcho(true);
  return c;
}

std::string Summary(const Climb& c) {
  char line[160];
  std::snprintf(line, sizeof line, "%d points (%d/%d/%d/%d by quarter), top %.0f, %d bonks %s", c.points,
                c.quarters[0], c.quarters[1], c.quarters[2], c.quarters[3], c.highest, c.bonks, c.firstBonk.c_str());
  return line;
}

void ExpectClimbs(const Rhythm& r, const Climb& c) {
  for (int q = 0; q < 4; ++q) EXPECT_GT(c.quarters[q], 0) << "no points in quarter " << q + 1 << ": " << Summary(c);
  if (r.boostAfter) {
    EXPECT_GE(c.points, 20) << Summary(c);
  }
  EXPECT_EQ(c.bonks, 0) << Summary(c);
}

class ClimbSweepTest : public ::testing::TestWithParam<Rhythm> {};

TEST_P(ClimbSweepTest, KeepsClimbingForAMinute) {
  const Climb c = Play(GetParam(), false);
  ExpectClimbs(GetParam(), c);
  RecordProperty("climb", Summary(c));
}

INSTANTIATE_TEST_SUITE_P(Rhythms, ClimbSweepTest,
                         ::testing::Values(Rhythm{25, 0, 1}, Rhythm{45, 0, 2}, Rhythm{100, 0, 3}, Rhythm{60, 10, 1},
                                           Rhythm{90, 25, 2}, Rhythm{40, 15, 3}),
                         [](const auto& info) {
                           const Rhythm& r = info.param;
                           return "Every" + std::to_string(r.every) +
                                  (r.boostAfter ? "Boost" + std::to_string(r.boostAfter) : "") + "Seed" +
                                  std::to_string(r.seed);
                         });

// The tutorial floors, with the steady rhythms that once circled cannon, water and wrap on
// the top one for minutes: the knight stands above them within twenty seconds.
class TutorialSweepTest : public ::testing::TestWithParam<Rhythm> {};

TEST_P(TutorialSweepTest, EveryRhythmLeavesTheTutorialUpward) {
  const Climb c = Play(GetParam(), true, 20 * 60);
  EXPECT_GT(c.framesToLeaveTutorial, 0) << Summary(c);
}

INSTANTIATE_TEST_SUITE_P(Rhythms, TutorialSweepTest,
                         ::testing::Values(Rhythm{36, 0, 1, 30}, Rhythm{95, 0, 1, 30}, Rhythm{36, 0, 2, 12},
                                           Rhythm{95, 0, 2, 60}),
                         [](const auto& info) {
                           return "Every" + std::to_string(info.param.every) + "From" + std::to_string(info.param.first);
                         });

// The long sweep (tools/sweep.sh): every plain rhythm from 25 to 100 frames and every boost
// 10 to 25 frames after a jump, on several seeds, with and without the tutorial.
TEST(ClimbSweepLong, DISABLED_EveryRhythmAndSeed) {
  std::vector<Rhythm> rhythms;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    for (int every = 25; every <= 100; every += 5) rhythms.push_back({every, 0, seed, int(seed) * 7});
    for (int every : {40, 60, 90})
      for (int after = 10; after <= 25; after += 5) rhythms.push_back({every, after, seed});
  }
  for (const Rhythm& r : rhythms) {
    SCOPED_TRACE(::testing::PrintToString(r));
    const Climb c = Play(r, false);
    ExpectClimbs(r, c);
    std::printf("%-32s %s\n", ::testing::PrintToString(r).c_str(), Summary(c).c_str());
    if (r.boostAfter) continue;
    const Climb t = Play(r, true, 20 * 60);
    EXPECT_GT(t.framesToLeaveTutorial, 0) << "tutorial: " << Summary(t);
    std::printf("%-32s tutorial left at frame %d\n", ::testing::PrintToString(r).c_str(), t.framesToLeaveTutorial);
  }
}

}  // namespace
