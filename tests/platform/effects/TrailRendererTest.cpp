#include <cmath>

#include "EngineFixture.h"
#include "FxRecordingGraphics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/effects/TrailRenderer.h"

using namespace sky;

namespace {
class Mover : public Component {
 public:
  void Update() override { transform().Translate({step, 0, 0}, Space::World); }
  float step = 1;
};
}  // namespace

class TrailRendererTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject& o = scene().CreateObject("rocket");
    mover = &o.AddComponent<Mover>();
    trail = &o.AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 2;
    trail->endWidth = 0;
    trail->minVertexDistance = 0.1f;
  }
  Mover* mover = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsPointsBehindTheMovingObjectAndDrawsAStrip) {
  Frames(10);
  ASSERT_EQ(trail->pointCount(), 10);
  EXPECT_FLOAT_EQ(trail->Point(0).x, 1);
  EXPECT_FLOAT_EQ(trail->Point(9).x, 10);  // the head is where the object is
  FxRecordingGraphics g;
  trail->Draw(g);
  ASSERT_EQ(g.triangles.size(), 1u);
  const auto& v = g.triangles[0].vertices;
  ASSERT_EQ(v.size(), 9u * 6u);
  // The last segment's head edge: full width and alpha at the object.
  const Vertex& headTop = v[v.size() - 1];
  const Vertex& headBottom = v[v.size() - 2];
  EXPECT_NEAR(headTop.position.y - headBottom.position.y, 2, 1e-4f);
  EXPECT_FLOAT_EQ(headTop.color.a, 1);
  // The tail is older, so thinner and fainter.
  EXPECT_LT(v[0].color.a, 0.9f);
  EXPECT_LT(std::fabs(v[0].position.y - v[1].position.y), 1.9f);
}

TEST_F(TrailRendererTest, PointsExpireAfterTimeWhenNotEmitting) {
  trail->time = 0.505f;  // just over 30 frames, so no point sits on the boundary
  Frames(10);
  trail->emitting = false;
  Frames(25);  // the oldest four are now more than 30 frames old
  EXPECT_EQ(trail->pointCount(), 6);
  EXPECT_FLOAT_EQ(trail->Point(0).x, 5);
  Frames(10);
  EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(TrailRendererTest, StandingStillAddsNoPointsAndReenablingStartsAfresh) {
  mover->step = 0;
  Frames(20);
  EXPECT_LE(trail->pointCount(), 2);
  mover->step = 1;
  Frames(5);
  trail->SetEnabled(false);
  Frames(5);  // disabled: nothing is recorded
  EXPECT_LE(trail->pointCount(), 7);
  trail->SetEnabled(true);
  EXPECT_EQ(trail->pointCount(), 0);
  Frames(1);
  EXPECT_EQ(trail->pointCount(), 1);
}
