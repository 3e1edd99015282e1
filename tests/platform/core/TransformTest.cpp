/*
 * Checks the parent and child arithmetic of Transform and the quaternion helpers. The transform
 * tests set a pose on one object and read world values back from its child, or after a change of
 * parent. Rotations are in degrees about Z, positive being counter-clockwise, and results are
 * compared within a tolerance because they are computed in floats.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"

using namespace sky;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, ChildFollowsParentMoveTurnAndMirror) {
  GameObject& parent = scene().CreateObject("p");
  GameObject& child = scene().CreateObject("c", &parent.transform());
  child.transform().SetLocalPosition({2, 0, 0});
  struct Case {
    Vec3 parentPos;
    float parentDeg;
    Vec3 parentScale;
    Vec3 childWorld;
  };
  // The child's local position stays at (2, 0, 0). In the last case scale 2 makes it 4, the half
  // turn makes it -4, and the parent's (1, 1) moves it to (-3, 1): scale first, then rotation,
  // then translation.
  const Case cases[] = {
      {{0, 0, 0}, 0, {1, 1, 1}, {2, 0, 0}},
      {{10, 5, 0}, 0, {1, 1, 1}, {12, 5, 0}},
      {{0, 0, 0}, 90, {1, 1, 1}, {0, 2, 0}},
      {{0, 0, 0}, 0, {-1, 1, 1}, {-2, 0, 0}},  // mirrored: the child swaps sides
      {{1, 1, 0}, 180, {2, 2, 1}, {-3, 1, 0}},
  };
  for (const Case& c : cases) {
    // Position, rotation and scale are all set again, so no case inherits from the one before.
    parent.transform().SetPosition(c.parentPos);
    parent.transform().SetLocalRotationZ(c.parentDeg);
    parent.transform().SetLocalScale(c.parentScale);
    ExpectNear(child.transform().position(), c.childWorld);
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});
  }
}

TEST_F(TransformTest, SetParentKeepsWorldPoseUnlessAskedNot) {
  GameObject& parent = scene().CreateObject("p");
  parent.transform().SetPosition({5, 5, 0});
  parent.transform().SetLocalRotationZ(45);
  GameObject& o = scene().CreateObject("o");
  o.transform().SetPosition({1, 2, 0});
  o.transform().SetParent(&parent.transform());
  ExpectNear(o.transform().position(), {1, 2, 0});
  EXPECT_NEAR(o.transform().rotationZ(), 0, 1e-3f);
  // With false the local pose is kept instead: about (-4.95, 0.71) seen from the turned parent,
  // which becomes the world position once there is no parent.
  o.transform().SetParent(nullptr, false);
  EXPECT_NE(o.transform().position().x, 1.f);
}

TEST(QuatTest, RotationHelpers) {
  ExpectNear(Quat::FromZ(90) * Vec3(1, 0, 0), {0, 1, 0});
  EXPECT_NEAR(Quat::Slerp(Quat::FromZ(0), Quat::FromZ(90), 0.5f).ZDegrees(), 45, 1e-3f);
  EXPECT_NEAR(Quat::Lerp(Quat::FromZ(170), Quat::FromZ(-170), 0.5f).ZDegrees(), 180, 1e-2f);  // the short way
  EXPECT_NEAR(Quat::RotateTowards(Quat::FromZ(0), Quat::FromZ(90), 30).ZDegrees(), 30, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::FromZ(10), Quat::FromZ(40)), 30, 1e-2f);
  ExpectNear(Quat::Euler(0, 0, -90) * Vec3(0, 1, 0), {1, 0, 0});
}
