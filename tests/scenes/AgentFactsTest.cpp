// The tells on the agent line: a dragon's volley from its mouth while it breathes, the
// shield boss's glowing muzzle before a drop, a floor cannon's glow and a trap's cracks.
#include <nlohmann/json.hpp>

#include "enemies/BossFixture.h"
#include "enemies/AutoDefense.h"
#include "enemies/CannonWarning.h"
#include "enemies/DragonBoss.h"
#include "platform/core/StateDump.h"
#include "scenes/AgentFacts.h"
#include "scenes/BossTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/StagePropTemplates.h"
#include "enemies/enemyCannon.h"
#include "stage/SpikePlatform.h"

using namespace sky;

namespace {

class BossWarningsTest : public BossTest {
 protected:
  nlohmann::json Warnings() {
    return nlohmann::json::parse(StateDump::FieldsJson([&](StateWriter& out) { WriteWarnings(scene(), out); }));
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
  Knight({0, bosses::kCannonY - 50});
  bool glowed = false, dark = false;
  for (int f = 0; f < 6 * 60 && !(glowed && dark); ++f) {
    Frames(1);
    const bool lit = tell.glow->activeInHierarchy();
    EXPECT_EQ(Warnings().contains("muzzleGlow"), lit) << "frame " << f;
    glowed = glowed || lit;
    dark = dark || (!lit && boss.targetLocked);
  }
  EXPECT_TRUE(glowed && dark);
}

// A floor cannon's glow and a spike trap's cracks, each by its object's id, while lit only.
TEST_F(BossWarningsTest, AFloorCannonsGlowAndASpikeTrapsCracksShowByIdWhileLit) {
  Knight({0, -50});
  GameObject* cannon = Component::Instantiate(enemies::FloorCannon(), {0, 0, 0}, Quat::Identity());
  GameObject* trap = Component::Instantiate(stageprops::SpikeTrap(), {10, 20, 0}, Quat::Identity());
  ASSERT_TRUE(cannon && trap);
  const std::string cannonId = std::to_string(cannon->instanceId()), trapId = std::to_string(trap->instanceId());
  bool cannonLit = false, trapLit = false;
  for (int f = 0; f < 6 * 60; ++f) {
    Frames(1);
    const nlohmann::json w = Warnings();
    const bool c = cannon->GetComponent<enemyCannon>()->glow->activeInHierarchy();
    const bool t = trap->GetComponent<SpikePlatform>()->glow->activeInHierarchy();
    EXPECT_EQ(w.contains("cannonGlow") && w["cannonGlow"].contains(cannonId), c) << "frame " << f;
    EXPECT_EQ(w.contains("spikeCracks") && w["spikeCracks"].contains(trapId), t) << "frame " << f;
    cannonLit = cannonLit || c;
    trapLit = trapLit || t;
  }
  EXPECT_TRUE(cannonLit && trapLit);
}

}  // namespace
