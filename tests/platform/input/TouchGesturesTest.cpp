// The touch reading: one gesture per touch, swipes judged by distance and main direction.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/input/TouchGestures.h"

using namespace sky;

namespace {

// One row of the table: a sequence of touches and the reading expected after each of them.
struct GestureCase {
  // Also used as the name of the generated test, so it must be unique and hold only letters and
  // digits.
  const char* name;
  std::vector<Touch> touches;    // one finger's frames, in order
  // Must be as long as touches, with None for frames that complete no gesture.
  std::vector<Gesture> wanted;   // what each frame reads as
  bool movesCount = true;
};
// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

Touch At(TouchPhase phase, Vec2 at) { return {0, at, {}, phase}; }
constexpr Vec2 kFrom{360, 800};
constexpr Gesture N = Gesture::None;

class TouchGesturesTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(TouchGesturesTest, Reads) {
  const GestureCase& c = GetParam();
  // One reader serves the whole sequence, since a gesture depends on the frames before it.
  TouchGestures reader;
  // Keeps the loop from indexing past the end of wanted.
  ASSERT_EQ(c.touches.size(), c.wanted.size());
  for (size_t i = 0; i < c.touches.size(); ++i)
    EXPECT_EQ(reader.Read(c.touches[i], c.movesCount), c.wanted[i]) << "frame " << i;
}

using P = TouchPhase;
// The limit lies just above 60: a drag of 60 still ends as a tap, 61 is a swipe. Distance runs
// from where the touch began, so -30 and then -70 swipes although the second step is only 40. Both
// axes count together: 50 and 50 make about 70.7, and a tie goes to up or down. After a swipe the
// release reads as None.
INSTANTIATE_TEST_SUITE_P(
    Touches, TouchGesturesTest,
    ::testing::Values(
        GestureCase{"TapIsReadOnRelease", {At(P::Began, kFrom), At(P::Ended, kFrom)}, {N, Gesture::Tap}},
        GestureCase{"ShortDragIsATap",
                    {At(P::Began, kFrom), At(P::Moved, kFrom + Vec2{60, 0}), At(P::Ended, kFrom + Vec2{60, 0})},
                    {N, N, Gesture::Tap}},
        GestureCase{"SwipeRightOnceAndNoTap",
                    {At(P::Began, kFrom), At(P::Moved, kFrom + Vec2{61, 0}), At(P::Moved, kFrom + Vec2{200, 0}),
                     At(P::Ended, kFrom + Vec2{200, 0})},
                    {N, Gesture::SwipeRight, N, N}},
        GestureCase{"SwipeLeftOverManyFrames",
                    {At(P::Began, kFrom), At(P::Moved, kFrom + Vec2{-30, 5}), At(P::Stationary, kFrom + Vec2{-30, 5}),
                     At(P::Moved, kFrom + Vec2{-70, 10}), At(P::Ended, kFrom + Vec2{-70, 10})},
                    {N, N, N, Gesture::SwipeLeft, N}},
        GestureCase{"MostlyUpIsNeitherSideNorTap",
                    {At(P::Began, kFrom), At(P::Moved, kFrom + Vec2{50, -80}), At(P::Ended, kFrom + Vec2{50, -80})},
                    {N, Gesture::SwipeUpOrDown, N}},
        GestureCase{"DiagonalCountsAsUpOrDown",
                    {At(P::Began, kFrom), At(P::Moved, kFrom + Vec2{50, 50}), At(P::Ended, kFrom + Vec2{50, 50})},
                    {N, Gesture::SwipeUpOrDown, N}},
        GestureCase{"CancelledTouchIsNothing", {At(P::Began, kFrom), At(P::Canceled, kFrom)}, {N, N}},
        GestureCase{"ANewTouchStartsAfresh",
                    {At(P::Began, kFrom), At(P::Moved, kFrom + Vec2{100, 0}), At(P::Ended, kFrom + Vec2{100, 0}),
                     At(P::Began, {0, 0}), At(P::Ended, {0, 0})},
                    {N, Gesture::SwipeRight, N, N, Gesture::Tap}},
        GestureCase{"MovesIgnoredLeaveATap",
                    {At(P::Began, kFrom), At(P::Moved, kFrom + Vec2{200, 0}), At(P::Ended, kFrom + Vec2{200, 0})},
                    {N, N, Gesture::Tap},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
