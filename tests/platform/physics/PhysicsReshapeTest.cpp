// A flyer's segment moves against its body in every step: its shape is set anew in its own
// fixture, and the contacts it has keep their meaning. A contact that goes on touching neither
// ends nor begins again, a segment moved onto a shape begins touching it, moved off it ends.
#include <ostream>
#include <string>

#include "ContactLog.h"
#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"

using namespace sky;

namespace {

enum class Other { StaticFloor, StaticTrigger, DynamicBody };

struct Case {
  const char* name;
  Other other;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PhysicsReshapeTest : public PhysicsTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(PhysicsReshapeTest, RipplingSegmentEntersStaysAndExitsOnce) {
  // The other shape's top stands at y = -2.5; the segment (1 x 1, its body at the origin)
  // starts far over it, comes down to lie on it within Box2D's skin, ripples there, and goes.
  const Other kind = GetParam().other;
  GameObject& other = Box("other", {0, -3}, {4, 1}, kind == Other::StaticTrigger);
  if (kind == Other::DynamicBody) Body(other, 0);  // a knight floating in place
  auto& log = other.AddComponent<ContactLog>();
  GameObject& flyer = scene().CreateObject("flyer");
  Body(flyer, 0).SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& segment = scene().CreateObject("segment", &flyer.transform());
  auto& box = segment.AddComponent<BoxCollider2D>(Vec2{1, 1});
  segment.transform().SetLocalPosition({0, 6, 0});
  Steps(3);
  auto enters = [&] { return kind == Other::StaticTrigger ? log.triggerEnter.size() : log.collisionEnter.size(); };
  auto exits = [&] { return kind == Other::StaticTrigger ? log.triggerExit.size() : log.collisionExit.size(); };
  ASSERT_EQ(enters(), 0u);

  constexpr float kOn = -2.5f + 0.5f - 0.03f;  // the segment's centre when its bottom is 0.03 into the top
  segment.transform().SetLocalPosition({0, kOn, 0});
  Steps(1);
  EXPECT_EQ(enters(), 1u);
  // The world sees the new outline at once: its bounds and the queries.
  EXPECT_NEAR(box.bounds().y, kOn - 0.5f, 0.01f);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).collider, &box);

  for (int i = 0; i < 30; ++i) {
    segment.transform().SetLocalPosition({0, kOn + 0.01f * float(i % 3), 0});
    Steps(1);
    EXPECT_NEAR(box.bounds().y, kOn + 0.01f * float(i % 3) - 0.5f, 0.01f) << "step " << i;
  }
  EXPECT_EQ(enters(), 1u);
  EXPECT_EQ(exits(), 0u);
  EXPECT_TRUE(physics().Touching(box, *other.GetComponent<Collider2D>()));

  // A small lift off the top (still in the broad-phase's fattened box), then far away and back.
  segment.transform().SetLocalPosition({0, kOn + 0.4f, 0});
  Steps(1);
  EXPECT_EQ(exits(), 1u);
  segment.transform().SetLocalPosition({0, kOn, 0});
  Steps(1);
  EXPECT_EQ(enters(), 2u);
  segment.transform().SetLocalPosition({0, 20, 0});
  Steps(1);
  EXPECT_EQ(exits(), 2u);
  EXPECT_FALSE(physics().Touching(box, *other.GetComponent<Collider2D>()));
  Steps(3);
  EXPECT_EQ(enters(), 2u);
  EXPECT_EQ(exits(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Others, PhysicsReshapeTest,
                         ::testing::Values(Case{"StaticFloor", Other::StaticFloor},
                                           Case{"StaticTrigger", Other::StaticTrigger},
                                           Case{"DynamicBody", Other::DynamicBody}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ReshapedSegmentPushesABodyItMovesInto) {
  // The reshaped outline acts in Box2D's solver too: a segment moved down into a floating body
  // pushes it out, and the body is hit (one enter) however many steps the push lasts.
  GameObject& knight = Box("knight", {0, -3}, {1, 1});
  Body(knight, 0);
  auto& log = knight.AddComponent<ContactLog>();
  GameObject& flyer = scene().CreateObject("flyer");
  Body(flyer, 0).SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& segment = scene().CreateObject("segment", &flyer.transform());
  segment.AddComponent<BoxCollider2D>(Vec2{2, 1});
  segment.transform().SetLocalPosition({0, 3, 0});
  Steps(2);
  for (int i = 0; i < 10; ++i) {
    segment.transform().SetLocalPosition({0, -1.8f - 0.05f * float(i), 0});
    Steps(1);
  }
  ASSERT_EQ(log.collisionEnter.size(), 1u);
  EXPECT_EQ(log.collisionEnter[0].collision.gameObject, &segment);
  EXPECT_LT(knight.transform().position().y, -3.1f);
}
