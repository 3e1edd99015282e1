// The point the camera follows: on the knight at rest or falling, ahead of it by its smoothed
// climbing speed times the camera's lag while it climbs, never more than kMaxLead.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/ViewLead.h"

using namespace sky;

TEST(ViewLeadTest, LeadsASteadyClimbByTheCamerasLagAndSitsOnTheKnightOtherwise) {
  struct Case {
    float vy, lead;
  };
  for (const Case c : {Case{0, 0}, Case{-40, 0}, Case{14, 14 * ViewLead::kLeadTime}, Case{100, ViewLead::kMaxLead}}) {
    SCOPED_TRACE(c.vy);
    EngineConfig config;
    config.render = false;
    Engine engine(config);
    GameObject& knight = engine.scene().CreateObject("pc");
    Rigidbody2D& body = knight.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    GameObject& point = engine.scene().CreateObject("viewLead");
    point.AddComponent<ViewLead>().follow = knight;
    body.SetVelocity({0, c.vy});
    engine.RunFrames(4 * 60);  // the rate has settled
    const float gap = point.transform().position().y - knight.transform().position().y;
    EXPECT_NEAR(gap, c.lead, 0.05f * c.lead + 0.6f);  // within a frame's climb
  }
}
