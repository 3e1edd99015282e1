// The pacer's schedule on a simulated clock: no sleeping, no timing.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/launch/FramePacer.h"

using namespace sky;
using namespace std::chrono_literals;

namespace {
using Clock = FramePacer::Clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

TEST(FramePacerTest, HoldsSixtyFramesASecondWhateverTheWorkAndLateWakeUps) {
  for (auto work : {1ms, 5ms, 15ms}) {
    FramePacer pacer(60);
    const Clock::time_point start{};
    pacer.Restart(start);
    Clock::time_point t = start;
    for (int frame = 0; frame < 600; ++frame) {
      t += work;
      t = pacer.NextDue(t) + 300us;  // each sleep ends a little late, as the kernel's do
    }
    EXPECT_NEAR(600 / Seconds(t - start), 60.0, 0.05) << "work " << work.count() << " ms";
  }
}

TEST(FramePacerTest, AStallRestartsTheScheduleInsteadOfRushing) {
  FramePacer pacer(60);
  Clock::time_point t{};
  pacer.Restart(t);
  t = pacer.NextDue(t + 2ms);
  t += 500ms;  // a frame that took half a second
  const Clock::time_point next = pacer.NextDue(t);
  EXPECT_GE(next, t);
  EXPECT_LE(Seconds(next - t), 1.0 / 60);
  // The frame after it is due a whole period later again, not at once.
  EXPECT_NEAR(Seconds(pacer.NextDue(next + 1ms) - next), 1.0 / 60, 1e-6);
}

TEST(FramePacerTest, AClaimedVsyncCountsOnlyWhenFramesKeepTheDisplaysRate) {
  struct Case {
    double fps, refresh;
    bool paced;
  };
  for (const Case& c : {Case{60.0, 60, true}, Case{59.94, 60, true}, Case{144, 144, true}, Case{60, 0, true},
                        Case{61.4, 60, false}, Case{400, 60, false}, Case{400, 0, false}}) {
    EXPECT_EQ(FramePacer::PacedByDisplay(1.0 / c.fps, c.refresh), c.paced) << c.fps << " fps at " << c.refresh << " Hz";
  }
}
