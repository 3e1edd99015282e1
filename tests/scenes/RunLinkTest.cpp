// The run's calls up into the front end, as the real game scene links them: the game-over
// panel becomes the menu's current panel, a paid revive brings the knight back, and a death
// reaches the leaderboard and the achievements of the native services.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GameSceneTest.h"
#include "menus/MenuManager.h"
#include "platform/core/Scene.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/Services.h"
#include "platform/ui/UISystem.h"
#include "player/pcControl.h"
#include "run/Achievements.h"
#include "run/levelManager.h"

using namespace sky;

namespace {

class RunLinkTest : public GameSceneTest {};

TEST_F(RunLinkTest, ADeathAndARevivePassThroughTheMenuTheKnightAndTheNativeServices) {
  Services::Configure({}, "", true);
  StartEngine(false, true);
  AnAdult();
  Prefs::SetInt(PrefKeys::kCoins, 60);
  ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
  engine->RunFrames(60);  // signed in to the social service
  levelManager& run = *levelManager::instance;
  const MenuManager* menu = engine->scene().FindObjectOfType<MenuManager>();
  pcControl* knight = run.pc ? run.pc->GetComponent<pcControl>() : nullptr;
  ASSERT_TRUE(menu && knight);

  run.Scored(150);
  ASSERT_TRUE(knight->ReceiveMessage("kill"));
  engine->RunFrames(2 * 60);  // the death sequence's game over, and the services' answers
  ASSERT_TRUE(knight->dead);
  EXPECT_EQ(menu->currentCanvasGroup.get(), run.respawnGroup.get()) << "the panel is the menu's current one";
  EXPECT_EQ(Services::sandboxSocial().TopScores(1), std::vector<std::int64_t>{150}) << "the new best";
  EXPECT_EQ(Services::sandboxSocial().Progress(kAchievements[0].androidId), 100) << "150 points";
  EXPECT_EQ(Services::sandboxSocial().Progress(kAchievements[1].androidId), 0) << "not 200";

  GameObject* revive = engine->scene().Find("ReviveCoinsButton");
  ASSERT_TRUE(revive && UISystem::current()->Click(*revive));
  engine->RunFrames(30);
  EXPECT_FALSE(knight->dead) << "the knight is back";
  EXPECT_FALSE(run.respawnPopUp->activeSelf());
  EXPECT_TRUE(run.adCurrentlyNotAva->activeSelf()) << "the way on shows for the next death";
}

}  // namespace
