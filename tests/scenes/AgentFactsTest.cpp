// The tells on the agent line: a dragon's volley from its mouth while it breathes, the
// shield boss's glowing muzzle before a drop, a floor cannon's glow and a trap's cracks; and the
// counts the line's health checks read (objects at a position that is not a number, floors).
#include <nlohmann/json.hpp>

#include "enemies/BossFixture.h"
#include "enemies/AutoDefense.h"
#include "enemies/CannonWarning.h"
#include "enemies/DragonBoss.h"
#include "platform/core/StateDump.h"
#include "platform/core/Tags.h"
#include "scenes/AgentFacts.h"
#include "scenes/BossTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/StagePropTemplates.h"
#include "enemies/enemyCannon.h"
#include "stage/SpikePlatform.h"

#include <limits>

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

// The counts follow every change, found without walking the scene while nothing is misplaced:
// a position that is not a number anywhere in x, y or z counts once for its own object (not
// for its children), until it is a number again or its object is gone; a floor counts from
// its arrival until it is destroyed.
TEST_F(BossWarningsTest, TheMisplacedObjectsAndTheFloorsAreCountedAsTheyChange) {
  const auto facts = [&] { return nlohmann::json::parse(StateDump::FieldsJson(WriteAgentFacts)); };
  const nlohmann::json before = facts();
  const int floors = before["stage"]["floors"];
  EXPECT_EQ(before["nonFinite"], 0);

  GameObject& lost = scene().CreateObject("lost");
  GameObject& child = scene().CreateObject("child");
  child.transform().SetParent(&lost.transform(), false);
  GameObject& far = scene().CreateObject("far");
  GameObject& floorA = scene().CreateObject("floorA");
  GameObject& floorB = scene().CreateObject("floorB");
  floorA.SetTag(Tags::Floor);
  floorB.SetTag(Tags::Floor);
  EXPECT_EQ(facts()["stage"]["floors"], floors + 2);

  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  lost.transform().SetLocalPosition({nan, 0, 0});
  EXPECT_EQ(facts()["nonFinite"], 1) << "the child's own position is a number";
  lost.transform().SetLocalPosition({0, nan, 0});  // misplaced again: still one
  far.transform().SetLocalPosition({0, 0, -inf});
  EXPECT_EQ(facts()["nonFinite"], 2);
  lost.transform().SetLocalPosition({1, 2, 3});
  EXPECT_EQ(facts()["nonFinite"], 1);

  Component::Destroy(far);
  Component::Destroy(floorB);
  EXPECT_EQ(facts()["stage"]["floors"], floors + 1) << "a floor waiting for its removal is gone";
  Frames(1);
  const nlohmann::json after = facts();
  EXPECT_EQ(after["nonFinite"], 0);
  EXPECT_EQ(after["stage"]["floors"], floors + 1);
}

}  // namespace
