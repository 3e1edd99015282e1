/*
 * Pins a camera's mapping between world, viewport and 720x1280 screen positions, and the choice of
 * the main camera. Cameras come from MakeCamera, which tags and places an object before adding the
 * component; the mapping tests compare points with values worked out by hand and map them back.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"

using namespace sky;

namespace {
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

class CameraTest : public EngineTest {
 protected:
  Camera& MakeCamera(const char* name, Vec3 at, const char* tag = "Untagged") {
    GameObject& o = scene().CreateObject(name);
    o.SetTag(Tag::Named(tag));
    o.transform().SetPosition(at);
    return o.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ViewportWorldAndScreenAgreeAndRoundTrip) {
  Camera& cam = MakeCamera("cam", {3, 100, -10});
  EXPECT_NEAR(cam.viewWidth(), 50.f, 1e-3f);
  // The view is 50 units wide and 50 x 16 / 9 = 88.89 high, so its edges lie 44.44 above and below
  // the camera.
  const float top = 100 + 50.f * 16 / 9 / 2, bottom = 100 - 50.f * 16 / 9 / 2;
  struct Case {
    Vec3 viewport, screen, world;
  };
  // z is the distance in front of the camera: from -10, a z of 10 gives world 0 and 12 gives 2,
  // with no change of scale. Viewport y runs up and screen y runs down, so viewport 0.75 is 0.25 x
  // 1280 = 320 on the screen.
  const Case cases[] = {
      {{0, 1, 10}, {0, 0, 10}, {3 - 25, top, 0}},           // top left
      {{1, 1, 10}, {720, 0, 10}, {3 + 25, top, 0}},         // top right
      {{0, 0, 10}, {0, 1280, 10}, {3 - 25, bottom, 0}},     // bottom left
      {{1, 0, 10}, {720, 1280, 10}, {3 + 25, bottom, 0}},   // bottom right
      {{0.5f, 0.5f, 10}, {360, 640, 10}, {3, 100, 0}},      // centre
      {{0.25f, 0.75f, 12}, {180, 320, 12}, {3 - 12.5f, 100 + 22.2222f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "viewport " << c.viewport.x << "," << c.viewport.y);
    ExpectNear(cam.ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam.WorldToViewportPoint(c.world), c.viewport, 1e-5f);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 1e-2f);
  }
}

TEST_F(CameraTest, TurnedCameraTurnsTheView) {
  Camera& cam = MakeCamera("cam", {0, 0, 0});
  cam.transform().SetLocalRotationZ(90);  // the screen's right now looks along world +y
  ExpectNear(cam.ViewportToWorldPoint({1, 0.5f, 0}), {0, 25, 0});
  // Screen up now points along world -x, so the top edge is at x -44.44.
  ExpectNear(cam.ViewportToWorldPoint({0.5f, 1, 0}), {-50.f * 16 / 9 / 2, 0, 0});
  for (Vec3 world : {Vec3{7, -3, 0}, Vec3{-20, 31, 0}}) ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera("other", {0, 0, 0});
  EXPECT_EQ(Camera::main(), &other);
  Camera& tagged = MakeCamera("tagged", {0, 0, 0}, "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  // A disabled component and an inactive object both drop out of the choice, so main() falls back
  // to the untagged camera and then to null.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &other);
  other.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
