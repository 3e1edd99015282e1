// Every floor template the stage stacks, run across by the knight: wherever it stands with
// ground under all its probes, a tap must jump.
#include <cmath>
#include <string>

#include "platform/core/Scene.h"
#include "player/PlayerFixture.h"
#include "scenes/FloorTemplates.h"

using namespace sky;

namespace {

const Template& FloorAt(int index) { return index == 0 ? floors::Plain() : floors::Tutorials().at(size_t(index - 1)); }

class FloorTemplateTest : public PlayerTest, public ::testing::WithParamInterface<int> {
 protected:
  bool GroundUnderEveryProbe() {
    for (GameObject* probe : {pc->GroundCheckTransformLeft.get(), pc->GroundCheckTransformMiddle.get(),
                              pc->GroundCheckTransformRight.get()}) {
      RaycastHit2D hit = Physics2D::Raycast(probe->transform().position().xy(), {0, -1}, 0.25f);
      if (!hit || !hit.collider->gameObject().CompareTag("ground")) return false;
    }
    return true;
  }
};

TEST_P(FloorTemplateTest, StandingOnGroundAlwaysJumps) {
  constexpr float kFloorY = 100;
  ASSERT_NE(scene().Spawn(FloorAt(GetParam()), {0, kFloorY, 0}, {}), nullptr);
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

INSTANTIATE_TEST_SUITE_P(Floors, FloorTemplateTest, ::testing::Range(0, 6), [](const auto& info) {
  return FloorAt(info.param).name();
});

}  // namespace
