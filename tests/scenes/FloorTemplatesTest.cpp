// Every floor template against the floor contract (see FloorBuilder.h), the floors' clouds,
// and every floor run across by the knight: wherever it stands with ground under all its probes,
// a tap must jump.
#include "scenes/FloorTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerFixture.h"
#include "scenes/ClimbFloorTemplates.h"
#include "stage/SpawnPointRegister.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace sky {
// A floor case prints as its template's name, not as the template's bytes.
static void PrintTo(const Template& t, std::ostream* os) { *os << t.name(); }
}  // namespace sky

namespace {

// Every floor template of the game: a new template is one more line here.
std::vector<Template> AllFloors() {
  std::vector<Template> all = {floors::Plain(),     floors::Long(),             floors::LongBreakables(),
                               floors::LongSpiky(), floors::LongDonkeyCannon(), floors::LongWater()};
  for (const Template& t : floors::Tutorials()) all.push_back(t);
  for (const Template& t : floors::BonusRooms()) all.push_back(t);
  return all;
}

// The colliders under `root` (itself included) tagged `tag`.
std::vector<Collider2D*> Tagged(GameObject& root, Tag tag) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : root.GetComponentsInChildren<Collider2D>(true))
    if (c->gameObject().CompareTag(tag)) out.push_back(c);
  return out;
}

class FloorContractTest : public EngineTest, public ::testing::WithParamInterface<Template> {};

TEST_P(FloorContractTest, HasTheFloorBase) {
  const Vec3 base{0, 45, 0};
  GameObject* floor = scene().Spawn(GetParam(), base, Quat::Identity());
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(floor->CompareTag(Tags::Floor));

  // One trash trigger, under the surface, for the sweeper.
  const auto trash = Tagged(*floor, Tags::TrashTrigger);
  ASSERT_EQ(trash.size(), 1u);
  EXPECT_TRUE(trash[0]->isTrigger());
  EXPECT_LT(trash[0]->transform().position().y, base.y);
  EXPECT_EQ(&trash[0]->transform().parent()->gameObject(), floor);  // the sweeper removes its parent

  // One score band above the surface, with the sprite that flashes.
  auto points = Tagged(*floor, Tags::FloorPoints5);
  for (Collider2D* c : Tagged(*floor, Tags::FloorPoints20)) points.push_back(c);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0]->isTrigger());
  EXPECT_GT(points[0]->transform().position().y, base.y);
  EXPECT_NE(points[0]->gameObject().GetComponent<SpriteRenderer>(), nullptr);

  // One spawn-point marker, above the score band: the next floor starts over this one.
  const auto markers = floor->GetComponentsInChildren<SpawnPointRegister>(true);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_GT(markers[0]->transform().position().y, points[0]->transform().position().y);
}

INSTANTIATE_TEST_SUITE_P(EveryFloor, FloorContractTest, ::testing::ValuesIn(AllFloors()),
                         [](const ::testing::TestParamInfo<Template>& info) { return info.param.name(); });

// The cloud of a floor follows its own height: the same floor looks the same whatever was
// built before it, and the next floor up has another.
using FloorCloudTest = EngineTest;

Vec3 CloudAt(Scene& scene, float y) {
  GameObject* floor = scene.Spawn(floors::Plain(), {0, y, 0}, Quat::Identity());
  for (Transform* child : floor->transform().children())
    if (child->gameObject().name() == "cloud") return child->localPosition();
  ADD_FAILURE() << "no cloud";
  return {};
}

TEST_F(FloorCloudTest, FollowsTheFloorsHeightNotWhatWasBuiltBefore) {
  const Vec3 first = CloudAt(scene(), 75);
  for (float y : {0.f, 15.f, 30.f, 90.f, 105.f}) CloudAt(scene(), y);
  EXPECT_EQ(CloudAt(scene(), 75), first);
  EXPECT_NE(CloudAt(scene(), 90), first);
}

class FloorGroundJumpTest : public PlayerTest, public ::testing::WithParamInterface<Template> {
 protected:
  bool GroundUnderEveryProbe() {
    for (GameObject* probe : {pc->GroundCheckTransformLeft.get(), pc->GroundCheckTransformMiddle.get(),
                              pc->GroundCheckTransformRight.get()}) {
      RaycastHit2D hit = Physics2D::Raycast(probe->transform().position().xy(), {0, -1}, 0.25f);
      if (!hit || !hit.collider->gameObject().CompareTag(Tags::Ground)) return false;
    }
    return true;
  }
};

TEST_P(FloorGroundJumpTest, StandingOnGroundAlwaysJumps) {
  constexpr float kFloorY = 100;
  ASSERT_NE(scene().Spawn(GetParam(), {0, kFloorY, 0}, {}), nullptr);
  for (float startX : {-20.f, 0.f, 20.f}) {
    SCOPED_TRACE(startX);
    // Dropped onto the floor after a boost, then left to run two laps.
    Airborne(kFloorY + 2);
    Place({startX, kFloorY + 2});
    pc->RocketBoosting = true;
    int standing = 0, stuck = 0;
    std::string where;
    for (int step = 0; step < 200; ++step) {
      Steps(1);
      if (pc->weightless || pc->donkeyCannoning || pc->dead) break;  // water, cannon or fire: not this check
      standing = std::fabs(body().velocity().y) < 0.5f ? standing + 1 : 0;
      if (standing >= 3 && GroundUnderEveryProbe() && !pc->canJump) {
        ++stuck;
        if (where.empty()) where = std::to_string(pos().x);
      }
    }
    EXPECT_EQ(stuck, 0) << "on ground but unable to jump, first at x " << where;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFloor, FloorGroundJumpTest, ::testing::ValuesIn(AllFloors()),
                         [](const ::testing::TestParamInfo<Template>& info) { return info.param.name(); });

}  // namespace
