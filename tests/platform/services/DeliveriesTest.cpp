/*
 * Queues calls with a delay and steps the engine frame by frame, recording in a string which calls
 * ran and in what order.
 */
#include "platform/services/Deliveries.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"

using namespace sky;

namespace {

class DeliveriesTest : public EngineTest {};

TEST_F(DeliveriesTest, CallsRunWhenDueInDueOrderAndNeverInsideTheCallThatQueuedThem) {
  Deliveries d;
  std::string order;
  d.After(0.1f, [&] { order += "b"; });
  d.After(0.05f, [&] { order += "a"; });
  const Deliveries::Id dropped = d.After(0.05f, [&] { order += "x"; });
  d.After(0, [&] {
    order += "0";
    d.After(0, [&] { order += "+"; });  // queued while running: a later frame
  });
  EXPECT_NEAR(d.Remaining(dropped), 0.05f, 1e-6f);
  d.Cancel(dropped);
  EXPECT_EQ(d.Remaining(dropped), 0);
  EXPECT_EQ(order, "");
  // Only the zero-delay call is due. The one it queues also has no delay, yet must wait for the
  // next frame.
  Frames(1);
  EXPECT_EQ(order, "0");
  Frames(1);
  EXPECT_EQ(order, "0+");
  Frames(10);
  EXPECT_EQ(order, "0+ab");
  EXPECT_EQ(d.pending(), 0);
}

TEST_F(DeliveriesTest, CallsDueInTheSameFrameRunInTheOrderTheyFallDue) {
  Deliveries d;
  std::string order;
  // Due time decides first, so "1" overtakes; "2" and "3" tie at 0.010 and keep the order they
  // were queued in.
  d.After(0.010f, [&] { order += "2"; });
  d.After(0.005f, [&] { order += "1"; });
  d.After(0.010f, [&] { order += "3"; });
  Frames(1);
  EXPECT_EQ(order, "123");
}

}  // namespace
