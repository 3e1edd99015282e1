/*
 * Checks when coroutines started by a component resume, and what ends them. The Steps component
 * offers one small sequence for each kind of wait, and each leaves its trace in a log or a
 * counter. A sequence runs up to its first wait inside StartCoroutine, and the engine's runner
 * carries it on in later frames. The expected counts therefore include one step taken before any
 * frame.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RepeatingCalls.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
// Label plus the current frame ("after 16"); built by appending to dodge a GCC 12 -Wrestrict false alarm.
std::string At(const char* label) {
  std::string s(label);
  s += std::to_string(Time::frameCount());
  return s;
}

class Steps : public Component {
 public:
  std::vector<std::string> log;
  Coroutine Seconds(float s) {
    log.push_back("begin");
    co_await WaitForSeconds(s);
    // The frame number goes into the entry, so a test can check the exact frame of resumption and
    // not only that it happened.
    log.push_back(At("after "));
  }
  Coroutine OneFrame() {
    log.push_back(At("f"));
    co_await NextFrame();
    log.push_back(At("f"));
  }
  Coroutine EndOfFrameStep() {
    co_await EndOfFrame();
    log.push_back("eof");
  }
  void LateUpdate() override {
    if (logLate) log.push_back("late");
  }
  bool logLate = false;
  Coroutine Inner() {
    log.push_back("inner");
    co_await WaitForSeconds(0.1f);
    log.push_back("inner done");
  }
  Coroutine Outer() {
    // Waiting on another coroutine starts it at once: "inner" is logged before any frame has run.
    co_await Inner();
    log.push_back("outer done");
  }
  Coroutine Forever() {
    for (;;) {
      // Counts one step at the start and one in each frame after it, which makes the number of
      // live sequences visible from outside.
      ++ticks;
      co_await NextFrame();
    }
  }
  int ticks = 0;
};
}  // namespace

using SequenceRunnerTest = EngineTest;

TEST_F(SequenceRunnerTest, WaitForSecondsResumesOnFirstFrameAtOrPastItsTime) {
  Steps& s = scene().CreateObject("o").AddComponent<Steps>();
  Frames(1);  // t = 1/60
  s.StartCoroutine(s.Seconds(0.25f));  // due at 1/60 + 0.25 = 16/60
  EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
  Frames(14);  // frame 15: t = 15/60
  EXPECT_EQ(s.log.size(), 1u);
  Frames(1);
  EXPECT_EQ(s.log.back(), "after 16");
}

TEST_F(SequenceRunnerTest, NextFrameWaitsExactlyOneFrame) {
  Steps& s = scene().CreateObject("o").AddComponent<Steps>();
  Frames(3);
  s.StartCoroutine(s.OneFrame());
  Frames(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"f3", "f4"}));
}

TEST_F(SequenceRunnerTest, EndOfFrameRunsAfterLateUpdate) {
  Steps& s = scene().CreateObject("o").AddComponent<Steps>();
  s.logLate = true;
  s.StartCoroutine(s.EndOfFrameStep());
  Frames(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(SequenceRunnerTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
  Steps& s = scene().CreateObject("o").AddComponent<Steps>();
  s.StartCoroutine(s.Outer());
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner"}));
  Frames(6);  // 0.1 s
  // Both entries appear after the same six frames: the outer sequence goes on in the frame in
  // which the inner one ends, without losing another.
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
  EXPECT_EQ(engine->sequences().count(), 0);
}

TEST_F(SequenceRunnerTest, StopByNameEndsEverySequenceOfThatName) {
  Steps& s = scene().CreateObject("o").AddComponent<Steps>();
  s.StartCoroutine("spin", s.Forever());
  s.StartCoroutine("spin", s.Forever());
  s.StartCoroutine("other", s.Forever());
  Frames(1);
  // Three sequences with two steps each, one at the start and one in the frame.
  EXPECT_EQ(s.ticks, 6);
  s.StopCoroutine("spin");
  Frames(1);
  // Only "other" is left to step, so 6 becomes 7.
  EXPECT_EQ(s.ticks, 7);
  EXPECT_EQ(engine->sequences().countOf(s, "other"), 1);
}

TEST_F(SequenceRunnerTest, SequenceEndsWithItsObject) {
  GameObject& o = scene().CreateObject("o");
  Steps& s = o.AddComponent<Steps>();
  s.StartCoroutine(s.Forever());
  scene().Destroy(o);
  // The object goes at the end of this frame and takes its endless sequence along.
  Frames(1);
  EXPECT_EQ(engine->sequences().count(), 0);
}

TEST_F(SequenceRunnerTest, DeactivationStopsSequences) {
  GameObject& o = scene().CreateObject("o");
  Steps& s = o.AddComponent<Steps>();
  s.StartCoroutine(s.Forever());
  o.SetActive(false);
  Frames(2);
  // Just the step taken inside StartCoroutine; the two frames after the deactivation add none.
  EXPECT_EQ(s.ticks, 1);
  EXPECT_EQ(engine->sequences().count(), 0);
}

// Sequences and repeating calls reach the runner of their own scene's engine, not whichever
// engine was made last (a second engine used to take every later start of the first one's).
TEST_F(SequenceRunnerTest, SequencesAndCallsJoinTheEngineOfTheirScene) {
  Steps& s = scene().CreateObject("o").AddComponent<Steps>();
  EngineConfig config;
  config.render = false;
  // Made after the component but before its sequence starts, so an engine picked as the newest one
  // would be this one.
  auto other = std::make_unique<Engine>(config);
  s.StartCoroutine("forever", s.Forever());
  RepeatingCall call = s.InvokeRepeating("Tick", [] {}, 1, 1);
  EXPECT_EQ(engine->sequences().count(), 1);
  EXPECT_EQ(engine->calls().count(), 1);
  EXPECT_EQ(other->sequences().count(), 0);
  EXPECT_EQ(other->calls().count(), 0);
  EXPECT_TRUE(call.pending());
  EXPECT_TRUE(s.IsInvoking());
  call.Cancel();
  EXPECT_FALSE(call.pending());
  // The second engine goes away first; the sequence must keep stepping on its own engine
  // regardless.
  other.reset();
  Frames(2);
  EXPECT_EQ(s.ticks, 3);  // the first step, then one a frame on its own engine
  s.StopCoroutine("forever");
  EXPECT_EQ(engine->sequences().countOf(s, "forever"), 0);
}
