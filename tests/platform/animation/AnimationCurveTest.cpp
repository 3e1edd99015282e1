/*
 * Pins down how a curve turns a time into a value, and how it keeps its keys. The first test is a
 * table: each row pairs a ready-made curve with one time and the value expected there, and a
 * single loop evaluates them all, printing the row's label on a mismatch. The second test builds a
 * curve key by key, and checks the returned indices and then the result.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"

using namespace sky;

namespace {
struct Case {
  const char* what;
  AnimationCurve curve;
  float t;
  float expected;
};
}  // namespace

TEST(AnimationCurveTest, EvaluatesAtBetweenAndOutsideKeys) {
  AnimationCurve step({{0, 1}, {1, 5}, {2, -3}}, CurveInterpolation::Step);
  AnimationCurve looped = AnimationCurve::Linear(0, 0, 2, 4);
  looped.SetWrapMode(CurveWrap::Loop);
  AnimationCurve pingPong = AnimationCurve::Linear(0, 0, 2, 4);
  pingPong.SetWrapMode(CurveWrap::PingPong);
  // Hermite with tangents 3 and -3 over [0, 1] from 0 to 0: h10 - h11 at s = 0.5 is 0.125 + 0.125.
  AnimationCurve bump({{0, 0, 0, 3}, {1, 0, -3, 0}});
  // Wrapping rows can be worked by hand on the 0 to 2 range with slope 2: looping takes 5 to 1 and
  // -0.5 to 1.5, giving 2 and 3. Ping-pong repeats every 4, so 3 folds back to 1 and 4.5 becomes
  // 0.5, giving 2 and 1.
  const Case cases[] = {
      {"linear at first key", AnimationCurve::Linear(1, 10, 3, 20), 1, 10},
      {"linear at last key", AnimationCurve::Linear(1, 10, 3, 20), 3, 20},
      {"linear between", AnimationCurve::Linear(1, 10, 3, 20), 1.5f, 12.5f},
      {"clamped before", AnimationCurve::Linear(1, 10, 3, 20), -4, 10},
      {"clamped after", AnimationCurve::Linear(1, 10, 3, 20), 9, 20},
      {"ease-in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease-in-out is slow at the start", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"hermite tangents bend the curve", bump, 0.5f, 0.75f},
      {"constant", AnimationCurve::Constant(0, 4, 7), 2.5f, 7},
      {"step holds the earlier key", step, 0.99f, 1},
      {"step takes the key on its time", step, 1, 5},
      {"step after the middle key", step, 1.5f, 5},
      {"loop repeats the range", looped, 5, 2},
      {"loop before the range", looped, -0.5f, 3},
      {"ping-pong runs back", pingPong, 3, 2},
      {"ping-pong forward again", pingPong, 4.5f, 1},
      {"no keys", AnimationCurve(), 3, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndReplacesSameTime) {
  AnimationCurve c({}, CurveInterpolation::Linear);
  EXPECT_EQ(c.AddKey(2, 20), 0);
  // The returned index is the key's place in time order, so an earlier key added later gets 0
  // again.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 99), 1);
  EXPECT_EQ(c.AddKey(1, 10), 1);  // replaces
  ASSERT_EQ(c.length(), 3);
  // Halfway between 10 at time 1 and 20 at time 2; had the 99 survived, this would be 59.5.
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 15);
  EXPECT_FLOAT_EQ(c.startTime(), 0);
  EXPECT_FLOAT_EQ(c.endTime(), 2);
}
