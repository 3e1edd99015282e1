// The character shop in the real game scene: a tap on a locked character asks before any coin
// is spent, a tap without the coins says how many are missing and leads to the coin store, and
// the menu's shop button wears the selected character.
#include <gtest/gtest.h>

#include <string>

#include "menus/CharacterSelectWidget.h"
#include "menus/MenuManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "run/PrefKeys.h"
#include "scenes/SceneKit.h"
#include "scenes/GameSceneTest.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

// Each test starts with the scene loaded and 150 coins, exactly the price of the viking and half
// that of the ninja. Drawing is on because the tests compare the pictures on the shop button.
class ShopQuestionsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartEngine(true);
    AnAdult();
    Prefs::SetInt(PrefKeys::kCoins, 150);
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    engine->RunFrames(1);
  }
  GameObject* Find(const std::string& name) { return engine->scene().Find(name); }
  bool Shown(const char* name) { return Find(name) && Find(name)->activeInHierarchy(); }
  // A press where the player would press: the control must be on show and on top.
  void Press(const char* name) {
    GameObject* o = Find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on show";
    // Asks which button lies on top at the control's centre before invoking it, so a question
    // hidden behind another panel fails here although it is active.
    const std::optional<Vec2> at = UISystem::current()->ScreenCenterOf(*o);
    ASSERT_TRUE(at) << name;
    ASSERT_EQ(UISystem::current()->ButtonAt(*at), o->GetComponent<Button>()) << name << " is covered";
    o->GetComponent<Button>()->Invoke();
  }
  void TapCharacter(const std::string& name) {
    GameObject* cell = Find("Character_" + name);
    ASSERT_NE(cell, nullptr) << name;
    // Goes straight to the widget's own button, without the checks Press makes, so the tests can
    // tap a character without first opening the shop panel.
    cell->GetComponent<CharacterSelectWidget>()->_button->Invoke();
  }
  std::string TextOf(const char* name) { return Find(name)->GetComponent<Text>()->text; }
};

TEST_F(ShopQuestionsTest, ACharacterIsBoughtOnlyOnYesAndThenWornOnTheShopButton) {
  // The object is kept for the whole test, so the picture checked after the purchase is on the
  // same button face as the one checked here.
  GameObject* face = Find("selectedCharacter");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetComponent<Image>()->sprite, kit::SpriteOf("UI/portraits/knight.png"));

  TapCharacter("viking");
  EXPECT_TRUE(Shown("buyCharacter"));
  EXPECT_EQ(TextOf("buyCharacterText"), "Buy the viking for 150?");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 150) << "one tap spends nothing";
  // No is answered first, and both the coins and the unlock flag are checked, so neither the tap
  // nor the refusal may change anything.
  Press("BuyCharacterCancel");
  EXPECT_FALSE(Shown("buyCharacter"));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 150);
  EXPECT_EQ(Prefs::GetInt("vikingUnlocked", 0), 0);

  // The same character is tapped again, which also shows that a refusal does not stop the shop
  // from asking a second time.
  TapCharacter("viking");
  Press("BuyCharacterConfirm");
  EXPECT_FALSE(Shown("buyCharacter"));
  // The fallback is -1, not 0, so a missing coin entry cannot pass for the right balance of 150 -
  // 150 = 0.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, -1), 0);
  EXPECT_EQ(Prefs::GetInt("vikingUnlocked", 0), 1);
  EXPECT_EQ(face->GetComponent<Image>()->sprite, kit::SpriteOf("UI/portraits/viking.png"));
}

TEST_F(ShopQuestionsTest, WithoutTheCoinsTheShopSaysHowManyAreMissingAndLeadsToTheCoinStore) {
  TapCharacter("ninja");
  EXPECT_FALSE(Shown("buyCharacter"));
  EXPECT_TRUE(Shown("coinsMissing"));
  // The ninja costs 300 and the player holds 150, so the text names the difference, not the price.
  EXPECT_EQ(TextOf("coinsMissingText"), "You need 150 more coins");
  Press("CoinsMissingStore");
  EXPECT_FALSE(Shown("coinsMissing"));
  // The notice closes with the press itself, while the change to the store panel is given 60
  // frames.
  engine->RunFrames(60);
  EXPECT_EQ(engine->scene().FindObjectOfType<MenuManager>()->CurrentPanelName(), "storePanel");

  // The other way out: closing the notice spends nothing, and the 150 coins are still there at the
  // end.
  TapCharacter("robot");
  Press("CoinsMissingClose");
  EXPECT_FALSE(Shown("coinsMissing"));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 150);
}

}  // namespace
