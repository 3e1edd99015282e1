#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace sky;

namespace {
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::SetCapture(nullptr);
    Input::Reset();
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
  Input::PushTap({10, 20}, 0, false);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PhasesOfAHeldAndDraggedFinger) {
  struct Step {
    Input::RawKind kind;
    Vec2 at;
    TouchPhase expected;
  };
  const Step steps[] = {
      {Input::RawKind::Down, {100, 100}, TouchPhase::Began},
      {Input::RawKind::Move, {130, 100}, TouchPhase::Moved},
      {Input::RawKind::Move, {130, 100}, TouchPhase::Moved},
      {Input::RawKind::Cancel, {130, 100}, TouchPhase::Canceled},
  };
  for (const Step& s : steps) {
    Input::Push({s.kind, 0, s.at});
    Input::BeginFrame();
    EXPECT_EQ(Phase(), s.expected);
  }
  Input::Push({Input::RawKind::Down, 0, {5, 5}});
  Input::BeginFrame();
  Input::BeginFrame();  // nothing new: the finger rests
  EXPECT_EQ(Phase(), TouchPhase::Stationary);
}

TEST_F(InputTest, SwipeSpansThreeFramesWithItsDelta) {
  Input::PushSwipe({360, 900}, 150, 90);
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(150, 0));
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
}

TEST_F(InputTest, TouchBeganOnAControlNeverReachesGameplay) {
  TopBar bar;
  Input::SetCapture(&bar);
  Input::PushTap({50, 50}, 0, false);  // on the bar
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(bar.ends, 1);
  Input::PushTap({50, 50}, 0, true);  // keyboard stand-ins skip the UI
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, SecondFingerComesAfterTheFirst) {
  Input::Push({Input::RawKind::Down, 0, {10, 500}});
  Input::BeginFrame();
  Input::Push({Input::RawKind::Down, 1, {600, 500}});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}
