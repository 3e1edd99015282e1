// The bosses' tells on the agent line: a dragon's volley from its mouth while it breathes, the
// shield boss's glowing muzzle before a drop, and nothing between them.
#include <nlohmann/json.hpp>

#include "enemies/BossFixture.h"
#include "enemies/AutoDefense.h"
#include "enemies/CannonWarning.h"
#include "enemies/DragonBoss.h"
#include "platform/core/StateDump.h"
#include "scenes/AgentFacts.h"
#include "scenes/BossTemplates.h"

using namespace sky;

namespace {

class BossWarningsTest : public BossTest {
 protected:
  // Writes the warnings for the scene as it stands and parses them back, so a test can look them
  // up by name. No frame runs here, so the result matches positions read right after it.
  nlohmann::json Warnings() {
    return nlohmann::json::parse(StateDump::FieldsJson([&](StateWriter& out) { WriteBossWarnings(scene(), out); }));
  }
};

TEST_F(BossWarningsTest, ADragonsVolleyShowsAtItsMouthWhileItBreathes) {
  maker->totalFloorCount = 10;
  DragonBoss& d = *Floor(bosses::DragonFloor()).GetComponentInChildren<DragonBoss>();
  Knight({0, 0});
  EXPECT_TRUE(Warnings().empty());
  while (!d.shooting) Frames(1);
  const nlohmann::json during = Warnings();
  ASSERT_TRUE(during.contains("dragonVolley"));
  const Vec3 mouth = d.shotPoint->transform().position();
  EXPECT_NEAR(during["dragonVolley"][0].get<float>(), mouth.x, 0.01f);
  EXPECT_NEAR(during["dragonVolley"][1].get<float>(), mouth.y, 0.01f);
  while (d.shooting) Frames(1);
  EXPECT_TRUE(Warnings().empty()) << "the rest between volleys shows no tell";
}

TEST_F(BossWarningsTest, TheShieldBossMuzzleGlowShowsWithItsGlowOnly) {
  GameObject& root = Floor(bosses::ShieldFloor());
  AutoDefense& boss = *root.GetComponentInChildren<AutoDefense>();
  CannonWarning& tell = *root.GetComponentInChildren<CannonWarning>();
  // Places the knight 50 below the cannon's height before the boss is watched.
  Knight({0, bosses::kCannonY - 50});
  bool glowed = false, dark = false;
  // Watches for up to 360 frames, ending early once both a lit and a dark state were seen.
  for (int f = 0; f < 6 * 60 && !(glowed && dark); ++f) {
    Frames(1);
    const bool lit = tell.glow->activeInHierarchy();
    EXPECT_EQ(Warnings().contains("muzzleGlow"), lit) << "frame " << f;
    glowed = glowed || lit;
    // A dark frame counts only while the boss has its target locked, so the time before the lock
    // does not satisfy the test.
    dark = dark || (!lit && boss.targetLocked);
  }
  // Without this check the loop could pass having seen just one of the two states.
  EXPECT_TRUE(glowed && dark);
}

}  // namespace
