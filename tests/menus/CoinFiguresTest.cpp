// Every coin figure on screen follows the saved total the moment it moves, whichever way the
// coins move: a coin picked up, a paid revive, a video's reward, a coin pack, a character.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menus/MenuManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/CoinLedger.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/GameSceneTest.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

class CoinFiguresTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartEngine(false);
    AnAdult();
    Prefs::SetInt(PrefKeys::kCoins, 150);
    CoinLedger::Reset();
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    engine->RunFrames(1);
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    CoinLedger::Reset();
  }
  Scene& scene() { return engine->scene(); }
  std::string TextOf(const char* name) {
    GameObject* o = scene().Find(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "(missing " + std::string(name) + ")";
  }
};

TEST_F(CoinFiguresTest, EveryCoinFigureShowsTheSavedTotalRightAfterEachWayCoinsMove) {
  const struct {
    const char* way;
    std::function<void(MenuManager&, levelManager&)> move;
    int change;
  } cases[] = {
      {"a coin picked up", [](MenuManager&, levelManager& lm) { lm.GainCoinsIngame(1); }, +1},
      {"a paid revive",
       [](MenuManager&, levelManager& lm) {
         lm.GameOver();  // the offer: more than 20 coins are saved
         GameObject* revive = lm.gameObject().scene().Find("ReviveCoinsButton");
         ASSERT_NE(revive, nullptr);
         revive->GetComponent<Button>()->Invoke();
       },
       -20},
      {"a video's reward in the menu", [](MenuManager& mm, levelManager&) { mm.GetAdReward(70); }, +70},
      {"a coin pack delivered", [](MenuManager& mm, levelManager&) { mm.GetPurchase("goldpack2"); }, +500},
      {"a character bought", [](MenuManager& mm, levelManager&) { mm.BuyCharacter("viking", 150, nullptr); }, -150},
  };
  MenuManager* mm = scene().FindObjectOfType<MenuManager>();
  levelManager* lm = scene().FindObjectOfType<levelManager>();
  ASSERT_TRUE(mm && lm);
  int expected = 150;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    c.move(*mm, *lm);
    expected += c.change;
    ASSERT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), expected);
    // No frame has passed: each figure is set by the move itself.
    for (const char* figure : {"coinsText", "coinsTextStore", "coinsTextIAP", "ingameCoinDisplay", "currCoinText"})
      EXPECT_EQ(TextOf(figure), std::to_string(expected)) << figure;
    engine->RunFrames(1);
  }
  EXPECT_EQ(CoinLedger::Expected(), expected) << "and each move is booked once";
}

}  // namespace
