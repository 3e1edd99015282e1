/*
 * Checks how raw touch events become the phases that gameplay reads. A test queues events through
 * InputControl, calls BeginFrame to take them in, and then reads the result from Input. That state
 * is static and shared, so the fixture resets it around each test. A TouchCapture set on
 * InputControl is offered a new touch first and can keep it from gameplay.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/internal/InputControl.h"

using namespace sky;

namespace {
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { InputControl::Reset(); }
  void TearDown() override {
    // The capture is a local object of the test, so the pointer to it must not stay behind.
    InputControl::SetCapture(nullptr);
    InputControl::Reset();
  }
  TouchPhase Phase() { return Input::GetTouch(0).phase; }
};

// Takes every touch that begins in the top 100 pixels, like a bar of buttons.
class TopBar : public TouchCapture {
 public:
  bool TouchBegan(int, Vec2 p) override { return p.y < 100; }
  void TouchMoved(int, Vec2) override { ++moves; }
  void TouchEnded(int, Vec2, bool) override { ++ends; }
  int moves = 0, ends = 0;
};
}  // namespace

TEST_F(InputTest, DownAndUpInOneFrameShowAsBeganThenEnded) {
  InputControl::PushTap({10, 20}, 0, false);
  // The tap queues down and up together, yet one phase is given out per frame, so gameplay polling
  // once a frame still sees the Began.
  InputControl::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  InputControl::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  InputControl::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PhasesOfAHeldAndDraggedFinger) {
  struct Step {
    InputControl::RawKind kind;
    Vec2 at;
    TouchPhase expected;
  };
  // The second Move goes to the same point and still reads Moved: the event decides the phase, not
  // the distance.
  const Step steps[] = {
      {InputControl::RawKind::Down, {100, 100}, TouchPhase::Began},
      {InputControl::RawKind::Move, {130, 100}, TouchPhase::Moved},
      {InputControl::RawKind::Move, {130, 100}, TouchPhase::Moved},
      {InputControl::RawKind::Cancel, {130, 100}, TouchPhase::Canceled},
  };
  for (const Step& s : steps) {
    InputControl::Push({s.kind, 0, s.at});
    InputControl::BeginFrame();
    EXPECT_EQ(Phase(), s.expected);
  }
  InputControl::Push({InputControl::RawKind::Down, 0, {5, 5}});
  InputControl::BeginFrame();
  InputControl::BeginFrame();  // nothing new: the finger rests
  EXPECT_EQ(Phase(), TouchPhase::Stationary);
}

TEST_F(InputTest, SwipeSpansThreeFramesWithItsDelta) {
  InputControl::PushSwipe({360, 900}, 150, 90);
  InputControl::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Began);
  InputControl::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Moved);
  // The whole 150 sideways arrives in the single Moved frame.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(150, 0));
  InputControl::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
}

TEST_F(InputTest, TouchBeganOnAControlNeverReachesGameplay) {
  TopBar bar;
  InputControl::SetCapture(&bar);
  InputControl::PushTap({50, 50}, 0, false);  // on the bar
  InputControl::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  InputControl::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  // The bar hears of the lift although gameplay saw no touch at all.
  EXPECT_EQ(bar.ends, 1);
  InputControl::PushTap({50, 50}, 0, true);  // keyboard stand-ins skip the UI
  InputControl::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, SecondFingerComesAfterTheFirst) {
  InputControl::Push({InputControl::RawKind::Down, 0, {10, 500}});
  InputControl::BeginFrame();
  InputControl::Push({InputControl::RawKind::Down, 1, {600, 500}});
  InputControl::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The earlier finger keeps index 0, so code that reads GetTouch(0) is not disturbed by a second
  // one.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}
