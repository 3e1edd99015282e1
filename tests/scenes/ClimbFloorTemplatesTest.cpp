// The climb's floors with their fillers at work on the game's own pools: what each floor
// holds once filled, and where its fillers and spawners put things.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "scenes/ClimbFloorTemplates.h"
#include "scenes/FloorTemplates.h"
#include "scenes/StagePools.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
constexpr float kBase = 150;  // where the floor under test stands
  // where the floor under test stands

class FilledFloorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene().Batch([&] {
      maker = &scene().CreateObject("stageMaker").AddComponent<stageMaker>();
      stagepools::Dress(*maker);  // the game's own pools
      maker->floorMax = 0;        // only the floor under test
      maker->Tutorials.clear();
    });
  }
  // Spawns `floor` at difficulty `difficulty` and returns the free objects its first frame
  // placed, after they have had their own first frames (a rolling spike drops onto the floor
  // in its first, a floor cannon moves along it).
  std::vector<GameObject*> Fill(const Template& floor, int difficulty, uint64_t seed) {
    maker->difficulty = difficulty;
    Random::Seed(seed);
    scene().Spawn(floor, {0, kBase, 0}, Quat::Identity());
    const size_t before = scene().objects().size();
    Frames(1);
    std::vector<Ref<GameObject>> spawned;
    for (size_t i = before; i < scene().objects().size(); ++i)
      if (!scene().objects()[i]->transform().parent()) spawned.push_back(scene().objects()[i].get());
    Frames(2);
    std::vector<GameObject*> placed;
    for (const Ref<GameObject>& o : spawned)
      if (o) placed.push_back(o.get());
    return placed;
  }
  stageMaker* maker = nullptr;
};

struct FloorCase {
  const char* name;
  const Template& (*floor)();
  int least;  // free objects a floor at difficulty 9 holds at least
};
const FloorCase kFloors[] = {
    {"plain", floors::Plain, 3},
    {"long", floors::Long, 8},
    {"longBreakables", floors::LongBreakables, 8},
    {"longSpiky", floors::LongSpiky, 8},
    {"longDonkeyCannon", floors::LongDonkeyCannon, 9},
    {"longWater", floors::LongWater, 5},
};
}  // namespace

TEST_F(FilledFloorTest, EveryFloorIsFilledWithinItsOwnBandOnTheRespawnClearedLayer) {
  for (const FloorCase& c : kFloors) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      const auto placed = Fill(c.floor(), 9, seed);
      EXPECT_GE(int(placed.size()), c.least);
      for (GameObject* o : placed) {
        const Vec3 at = o->transform().position();
        // Between this floor's surface and the next, inside the floor's width. The imp bobs
        // ±5.5 about a centre its spawn time decides, so only its start is held to the band.
        const float sway = o->name() == "imp" ? 2 * 5.5f : 0;
        EXPECT_GE(at.y, kBase - 0.01f - sway) << o->name();
        EXPECT_LT(at.y, kBase + floors::kSpacing + sway) << o->name();
        EXPECT_LE(std::fabs(at.x), floors::kWidth / 2) << o->name();
        // Hazards and enemies stand where a respawn clears: nothing kills a knight set down.
        if (o->name() != "coinBunch" && o->name() != "donkeyCannon") {
          EXPECT_EQ(o->layer(), Layers::kHazards) << o->name();
        }
      }
      for (GameObject* o : placed) Component::Destroy(*o);
      Frames(1);
    }
  }
}

TEST_F(FilledFloorTest, BonusRoomsHoldOnlyRewards) {
  for (const Template& room : floors::BonusRooms()) {
    SCOPED_TRACE(room.name());
    GameObject* floor = scene().Spawn(room, {0, kBase, 0}, Quat::Identity());
    ASSERT_NE(floor, nullptr);
    int rewards = 0;
    for (GameObject* o : {floor}) {
      for (Collider2D* c : o->GetComponentsInChildren<Collider2D>(true)) {
        EXPECT_FALSE(c->gameObject().CompareTag(Tags::Hazard) || c->gameObject().CompareTag(Tags::Enemy));
        rewards += c->gameObject().CompareTag(Tags::Coin) || c->gameObject().CompareTag(Tags::RepeatBrick) ||
                   c->gameObject().CompareTag(Tags::DonkeyCannon);
      }
    }
    EXPECT_GE(rewards, 3);
    EXPECT_TRUE(Fill(room, 9, 1).empty());  // no filler
  }
}

TEST_F(FilledFloorTest, FloatingLedgesLandAcrossTheFloor) {
  for (const Template* floor : {&floors::Long(), &floors::LongBreakables()}) {
    float lo = 1e9f, hi = -1e9f;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      Random::Seed(seed);
      GameObject* f = scene().Spawn(*floor, {0, kBase, 0}, Quat::Identity());
      ASSERT_NE(f, nullptr);
      Frames(1);
      for (Transform* child : f->transform().children()) {
        const std::string& name = child->gameObject().name();
        if (name != "ledge" && name != "crumblingLedge") continue;
        const float x = child->GetChild(0)->position().x;  // the piece, jiggled about its holder
        EXPECT_LE(std::fabs(x), 21.5f) << floor->name();
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
      Component::Destroy(*f);
      Frames(1);
    }
    EXPECT_GT(hi - lo, 25) << floor->name() << ": the ledges should spread over the floor";
  }
}

// The floor cannon does not probe for gaps (enemyCannon.h): that holds only while every floor
// of the climb is whole from side to side and none carries a "gapCheck" marker.
TEST_F(FilledFloorTest, EveryFloorIsWholeAcrossAndCarriesNoGapMarker) {
  std::vector<Template> all = {floors::Plain(), floors::Long(), floors::LongBreakables(), floors::LongSpiky(),
                               floors::LongDonkeyCannon(), floors::LongWater()};
  for (const Template& room : floors::BonusRooms()) all.push_back(room);
  for (const Template& t : all) {
    SCOPED_TRACE(t.name());
    GameObject* floor = scene().Spawn(t, {0, kBase, 0}, Quat::Identity());
    ASSERT_NE(floor, nullptr);
    for (Collider2D* c : floor->GetComponentsInChildren<Collider2D>(true))
      EXPECT_FALSE(c->gameObject().CompareTag(Tags::GapCheck)) << c->gameObject().name();
    // The surface's stretches, left to right, leave no hole.
    std::vector<std::pair<float, float>> stretches;
    for (Transform* child : floor->transform().children()) {
      const GameObject& s = child->gameObject();
      const auto* box = s.GetComponent<BoxCollider2D>();
      if (!box || !s.CompareTag(Tags::Ground) || std::fabs(s.transform().position().y - kBase) > 0.01f) continue;
      const float x = s.transform().position().x, half = box->size().x / 2;
      stretches.push_back({x - half, x + half});
    }
    std::sort(stretches.begin(), stretches.end());
    float covered = -floors::kWidth / 2;
    for (const auto& [x0, x1] : stretches)
      if (x0 <= covered + 0.01f) covered = std::max(covered, x1);
    EXPECT_GE(covered, floors::kWidth / 2 - 0.01f);
    Component::Destroy(*floor);
    Frames(1);
  }
}
