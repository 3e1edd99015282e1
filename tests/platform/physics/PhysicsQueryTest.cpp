/*
 * Checks what the physics world answers about its shapes: rays, circles and box searches filtered
 * by layer, and which body a collider belongs to. A typical test places boxes through the fixture,
 * runs a step to build them into the world, asks, and compares the answer with edges worked out by
 * hand. Some leave the step out on purpose, because the queries differ there: a raycast takes in a
 * collider made since the last step, while ForEachShapeNear passes it over.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace sky;

// Names are matched by case, so "Hazards" is 9 and "hazards" is -1. A mask holds the bit 1 <<
// layer: 512 for layer 9, 256 for layer 8. An unknown name adds no bit, and layer 32, one past the
// last bit, gives an empty mask.
TEST(PhysicsLayers, NamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("player"), 8);
  EXPECT_EQ(Layers::NameToLayer("Hazards"), 9);
  EXPECT_EQ(Layers::NameToLayer("hazards"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(4), "Water");
  EXPECT_EQ(Layers::LayerToName(31), "");
  EXPECT_EQ(LayerMask::GetMask({"Hazards"}), 512);
  EXPECT_EQ(LayerMask::GetMask({"player", "Hazards", "nope"}), 256 | 512);
  EXPECT_EQ(LayerMask::Of(9), 512);
  EXPECT_EQ(LayerMask::Of(32), 0);
}

TEST_F(PhysicsTest, RaycastFindsTheClosestShapeOnTheMaskedLayers) {
  struct Case {
    int triggerLayer;
    int mask;
    const char* expected;
  };
  const std::vector<Case> cases{
      {0, Physics2D::DefaultRaycastLayers, "zone"},     // triggers are hit
      {2, Physics2D::DefaultRaycastLayers, "wall"},     // "Ignore Raycast" is left out by default
      {9, ~LayerMask::Of(9), "wall"},                   // a masked-out layer is skipped
      {9, LayerMask::GetMask({"Hazards"}), "zone"},
      {9, LayerMask::Of(5), nullptr},
  };
  // The zone spans y 4 to 6 and the wall 9.5 to 10.5, so a ray up from the origin meets the zone
  // first unless the mask leaves it out.
  GameObject& zone = Box("zone", {0, 5}, {4, 2}, true);
  Box("wall", {0, 10}, {4, 1});
  for (const Case& c : cases) {
    zone.SetLayer(c.triggerLayer);
    Steps(1);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1}, 50, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    // The ray enters through a bottom face, hence the normal of -1. The fraction is distance over
    // ray length: 4 / 50 = 0.08 for the zone, 9.5 / 50 = 0.19 for the wall.
    const float near = std::string(c.expected) == "zone" ? 4.f : 9.5f;
    EXPECT_NEAR(hit.distance, near, 1e-3f);
    EXPECT_NEAR(hit.point.y, near, 1e-3f);
    EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
    EXPECT_NEAR(hit.fraction, near / 50, 1e-4f);
  }
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 3));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 50));  // the other way
}

// No step runs before the ray, so the query itself has to take in the pending collider. The near
// face of a box 1 wide at x = 5 is at 4.5.
TEST_F(PhysicsTest, RaycastSeesShapesMadeSinceTheLastStep) {
  Box("late", {5, 0}, {1, 1});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapCircleHonoursTheMask) {
  // The near edges of both boxes are 1.5 from the origin: radius 3 reaches them, radius 1 does
  // not, even with every layer allowed.
  GameObject& hazard = Box("hazard", {2, 0}, {1, 1});
  hazard.SetLayer(Layers::kHazards);
  GameObject& plain = Box("plain", {-2, 0}, {1, 1}, true);
  Box("far", {20, 0}, {1, 1});
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3, LayerMask::GetMask({"Hazards"})), hazard.GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3, LayerMask::Of(0)), plain.GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, LayerMask::kEverything), nullptr);  // both just out of reach
  std::vector<Collider2D*> all = Physics2D::OverlapCircleAll({0, 0}, 3);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_NE(std::find(all.begin(), all.end(), hazard.GetComponent<Collider2D>()), all.end());
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 3, LayerMask::Of(5)).empty());
}

TEST_F(PhysicsTest, ConcavePolygonKeepsItsNotchAndMirrorsWithScale) {
  // An L: a hull would fill the notch above the short leg.
  GameObject& l = scene().CreateObject("L");
  l.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  Steps(1);
  // At x = 3 the hull's edge from (4, 1) to (1, 4) would stand at y = 2, so a hit at y = 1 shows
  // that the ray went down into the notch.
  RaycastHit2D hit = Physics2D::Raycast({3, 10}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
  EXPECT_NEAR(Physics2D::Raycast({0.5f, 10}, {0, -1}, 20).point.y, 4, 1e-3f);

  // Mirroring also reverses the winding of the outline. The short leg now lies at negative x, so
  // the ray at x = 3 misses.
  l.transform().SetLocalScale({-1, 1, 1});
  Steps(1);
  EXPECT_FALSE(Physics2D::Raycast({3, 10}, {0, -1}, 20));
  hit = Physics2D::Raycast({-3, 10}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST_F(PhysicsTest, DisabledBodyLeavesItsColliderAsAStaticShape) {
  GameObject& o = Box("crate", {0, 50}, {2, 2});
  Rigidbody2D& rb = Body(o, 1);
  Steps(5);
  rb.SetEnabled(false);
  // Read once the body is off: nothing may move the crate from here, hence the exact comparison
  // after five more steps. Its lower face stays at y - 1.
  const float y = o.transform().position().y;
  Steps(5);
  EXPECT_FLOAT_EQ(o.transform().position().y, y);
  EXPECT_EQ(o.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, y - 1, 1e-3f);
  rb.SetEnabled(true);
  Steps(5);
  EXPECT_LT(o.transform().position().y, y);
  EXPECT_EQ(o.GetComponent<Collider2D>()->attachedRigidbody(), &rb);
}

TEST_F(PhysicsTest, ColliderRidesOnTheNearestEnabledBodyUpItsChain) {
  GameObject& top = scene().CreateObject("top");
  GameObject& mid = scene().CreateObject("mid");
  GameObject& leaf = Box("leaf", {0, 0}, {1, 1});
  mid.transform().SetParent(&top.transform());
  leaf.transform().SetParent(&mid.transform());
  const Collider2D& c = *leaf.GetComponent<Collider2D>();
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  Rigidbody2D& outer = Body(top, 0);
  EXPECT_EQ(c.attachedRigidbody(), &outer);  // before any step has built it onto the body
  Rigidbody2D& inner = Body(mid, 0);
  EXPECT_EQ(c.attachedRigidbody(), &inner);
  Steps(1);
  // The answer follows SetEnabled with no step between: the search up from leaf passes over the
  // disabled mid and finds top.
  inner.SetEnabled(false);
  EXPECT_EQ(c.attachedRigidbody(), &outer);
  outer.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  inner.SetEnabled(true);
  EXPECT_EQ(c.attachedRigidbody(), &inner);
  // The reference to inner is still valid here but not after the step below, which runs at least
  // one frame. The collider then falls back to outer, enabled in the meantime.
  Component::Destroy(inner);  // gone at the end of the next frame
  outer.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(c.attachedRigidbody(), &outer);
}

TEST_F(PhysicsTest, ShapesNearABoxAsTheLastStepLeftThemWithoutBuildingPendingOnes) {
  GameObject& near = Box("near", {3, 0}, {1, 1});
  GameObject& far = Box("far", {40, 0}, {1, 1});
  GameObject& parked = Box("parked", {-3, 0}, {1, 1});
  Rigidbody2D& body = Body(parked, 0);
  Steps(1);
  body.SetSimulated(false);  // a body switched off has no broad-phase box, yet keeps its shape
  GameObject& late = Box("late", {0, 0}, {1, 1});  // enabled since the step: not built yet
  std::vector<const GameObject*> found;
  physics().ForEachShapeNear({-5, -5}, {5, 5}, [&](Collider2D& c) { found.push_back(&c.gameObject()); });
  EXPECT_NE(std::find(found.begin(), found.end(), &near), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), &parked), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), &far), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), &late), found.end());
  EXPECT_EQ(late.GetComponent<Collider2D>()->bounds().w, 0);  // the query built nothing
  Steps(1);
  found.clear();
  physics().ForEachShapeNear({-5, -5}, {5, 5}, [&](Collider2D& c) { found.push_back(&c.gameObject()); });
  EXPECT_NE(std::find(found.begin(), found.end(), &late), found.end());
}
