/*
 * Checks positions, rotations and active state through chains of parents, and the rotation helpers
 * beneath them. Most tests compare with hand-worked values within a small tolerance. One instead
 * recomputes the world values from the local ones after every change and demands equal floats, to
 * catch a kept value that was not renewed. The scene objects come from the engine fixture, though
 * no test here runs a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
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
  // Scale is applied first, then the turn, then the move. In the last case (2, 0) is doubled to
  // (4, 0), turned by 180 degrees to (-4, 0) and moved by (1, 1) to (-3, 1).
  const Case cases[] = {
      {{0, 0, 0}, 0, {1, 1, 1}, {2, 0, 0}},
      {{10, 5, 0}, 0, {1, 1, 1}, {12, 5, 0}},
      {{0, 0, 0}, 90, {1, 1, 1}, {0, 2, 0}},
      {{0, 0, 0}, 0, {-1, 1, 1}, {-2, 0, 0}},  // mirrored: the child swaps sides
      {{1, 1, 0}, 180, {2, 2, 1}, {-3, 1, 0}},
  };
  for (const Case& c : cases) {
    parent.transform().SetPosition(c.parentPos);
    parent.transform().SetLocalRotationZ(c.parentDeg);
    parent.transform().SetLocalScale(c.parentScale);
    ExpectNear(child.transform().position(), c.childWorld);
    // A transform's own world position must lead back to its local origin, under mirroring and
    // scaling as well.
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
  // The parent is turned by 45 degrees, so keeping the world pose means that the child now holds a
  // local turn of -45.
  EXPECT_NEAR(o.transform().rotationZ(), 0, 1e-3f);
  // With false the local values stay and the world pose changes. Under the parent the local
  // position was about (-4.95, 0.71), and as a root that becomes the world position, so x is no
  // longer 1.
  o.transform().SetParent(nullptr, false);
  EXPECT_NE(o.transform().position().x, 1.f);
}

// The world values a transform keeps must be the very floats a fresh walk through the parents
// gives, after any change anywhere up the chain: a stale one moves a collider, a sprite or a
// state digest. Each step changes one thing; every transform is read before the next (so each
// has a value kept) and compared bit for bit with the walk done here from the local values.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
  GameObject& top = scene().CreateObject("top");
  GameObject& mid = scene().CreateObject("mid", &top.transform());
  GameObject& leaf = scene().CreateObject("leaf", &mid.transform());
  GameObject& other = scene().CreateObject("other");
  mid.transform().SetLocalPosition({3, 1, 0.5f});
  leaf.transform().SetLocalPosition({2, -1, 0.25f});
  other.transform().SetPosition({-7, 40, 0});
  other.transform().SetLocalRotationZ(-30);
  Transform* all[] = {&top.transform(), &mid.transform(), &leaf.transform(), &other.transform()};
  auto walk = [](const Transform& t) {
    auto local = [](const Transform& u) {
      const float angle = u.localRotation().ZDegrees() * Mathf::Deg2Rad;
      const float cs = std::cos(angle), sn = std::sin(angle);
      const Vec3 s = u.localScale(), p = u.localPosition();
      return Transform::Affine{cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
    };
    Transform::Affine m = local(t);
    Quat q = t.localRotation();
    // Works from the transform outwards, putting each parent on the left. The grouping matters:
    // float products grouped in another way may differ in the last bit, and the comparison allows
    // no difference.
    for (const Transform* p = t.parent(); p; p = p->parent()) {
      m = local(*p) * m;
      q = p->localRotation() * q;
    }
    return std::pair{m, q};
  };
  auto expectFresh = [&](const std::string& step) {
    SCOPED_TRACE(step);
    for (const Transform* t : all) {
      const auto [m, q] = walk(*t);
      const Transform::Affine kept = t->localToWorld();
      EXPECT_EQ(kept.a, m.a);
      EXPECT_EQ(kept.c, m.c);
      EXPECT_EQ(kept.tx, m.tx);
      EXPECT_EQ(kept.ty, m.ty);
      // The position is checked as the parent's world matrix applied to the local position, not as
      // the matrix's own tx and ty. The two group the products differently, so in a deep chain
      // they need not round alike.
      const Vec2 at = t->parent() ? walk(*t->parent()).first.Apply(t->localPosition().xy()) : t->localPosition().xy();
      EXPECT_EQ(t->position().x, at.x);
      EXPECT_EQ(t->position().y, at.y);
      EXPECT_EQ(t->rotationZ(), q.ZDegrees());
    }
  };
  // Each step builds on the state left by those before it, so their order is part of the test. The
  // first changes nothing and only gets every value read once. At a height near 20000 neighbouring
  // floats lie about 0.002 apart, so a different order of arithmetic shows easily.
  const std::pair<std::string, std::function<void()>> steps[] = {
      {"as built", [] {}},
      {"the top moved", [&] { top.transform().SetPosition({10, 20000, 0}); }},
      {"the top turned", [&] { top.transform().SetLocalRotationZ(33); }},
      {"the top mirrored", [&] { top.transform().SetLocalScale({-1, 2, 1}); }},
      {"the middle moved in the world", [&] { mid.transform().SetPosition({4, 19990, 0}); }},
      {"the middle turned", [&] { mid.transform().RotateZ(12); }},
      {"the leaf translated", [&] { leaf.transform().Translate({1, 1, 0}); }},
      {"the middle under another root", [&] { mid.transform().SetParent(&other.transform()); }},
      {"the other root moved", [&] { other.transform().SetPosition({5, 5, 0}); }},
      {"the middle a root, local kept", [&] { mid.transform().SetParent(nullptr, false); }},
      {"the leaf's world rotation set", [&] { leaf.transform().SetRotation(Quat::FromZ(100)); }},
      {"the middle back under the top", [&] { mid.transform().SetParent(&top.transform(), false); }},
      {"the top moved again", [&] { top.transform().SetLocalPosition({-3, 7, 1}); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    expectFresh(name);
  }
}

TEST_F(TransformTest, ActiveInHierarchyFollowsSwitchesAndNewParents) {
  GameObject& top = scene().CreateObject("top");
  GameObject& mid = scene().CreateObject("mid", &top.transform());
  GameObject& leaf = scene().CreateObject("leaf", &mid.transform());
  GameObject& off = scene().CreateObject("off");
  off.SetActive(false);
  EXPECT_TRUE(leaf.activeInHierarchy());
  top.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_FALSE(mid.activeInHierarchy());
  top.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  // Moving under an inactive parent switches off the whole branch, though neither mid nor leaf has
  // had its own switch touched.
  mid.transform().SetParent(&off.transform());
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(top.activeInHierarchy());
  mid.transform().SetParent(nullptr);
  // As a root again, mid depends on its own switch only, which was on all the time, so leaf is
  // active without a SetActive call.
  EXPECT_TRUE(leaf.activeInHierarchy());
  leaf.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  // A switch acts downwards only: turning off the leaf leaves its parent active.
  EXPECT_TRUE(mid.activeInHierarchy());
}

TEST(QuatTest, RotationHelpers) {
  ExpectNear(Quat::FromZ(90) * Vec3(1, 0, 0), {0, 1, 0});
  EXPECT_NEAR(Quat::Slerp(Quat::FromZ(0), Quat::FromZ(90), 0.5f).ZDegrees(), 45, 1e-3f);
  // 170 and -170 are 20 degrees apart across 180; the long way round would give 0 at the halfway
  // point.
  EXPECT_NEAR(Quat::Lerp(Quat::FromZ(170), Quat::FromZ(-170), 0.5f).ZDegrees(), 180, 1e-2f);  // the short way
  // The last argument is the largest turn allowed in degrees, so of the 90 to go only 30 are made.
  EXPECT_NEAR(Quat::RotateTowards(Quat::FromZ(0), Quat::FromZ(90), 30).ZDegrees(), 30, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::FromZ(10), Quat::FromZ(40)), 30, 1e-2f);
  ExpectNear(Quat::Euler(0, 0, -90) * Vec3(0, 1, 0), {1, 0, 0});
}
