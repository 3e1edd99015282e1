// The menu manager's panels and their history, the floating coin text, the coin changes and
// the sound switch, on a menu of its own.
#include "menus/MenuManager.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/soundManager.h"
#include "run/PrefKeys.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

class MenuManagerTest : public EngineTest {
 protected:
  void Build() {
    RegisterScenes();  // Play after a run loads "levelScene"
    scene().Batch([&] {
      GameObject& sound = scene().CreateObject("SoundManager");
      sm = &sound.AddComponent<soundManager>();
      sm->SFXsource = sound.AddComponent<AudioSource>();
      sm->BGMsource = sound.AddComponent<AudioSource>();
      sm->FootStepSource = sound.AddComponent<AudioSource>();
      GameObject& ui = scene().CreateObject("menuUI");
      auto panel = [&](const char* name, bool shown) -> CanvasGroup& {
        GameObject& o = scene().CreateObject(name, &ui.transform());
        o.AddComponent<RectTransform>().anchoredPosition = shown ? Vec2{0, 0} : Vec2{-10000, 0};
        CanvasGroup& g = o.AddComponent<CanvasGroup>();
        g.alpha = shown ? 1.f : 0.f;
        return g;
      };
      mm = &scene().CreateObject("menuManager").AddComponent<MenuManager>();
      mm->mainMenuGroup = panel("main", true);
      for (const char* name : {"a", "b", "c", "d"}) panels.push_back(&panel(name, false));
      auto text = [&](const char* name) -> Text& {
        GameObject& o = scene().CreateObject(name, &ui.transform());
        o.AddComponent<RectTransform>();
        return o.AddComponent<Text>("");
      };
      mm->coinsText = text("coinsText");
      mm->coinsTextStore = text("coinsTextStore");
      mm->coinsTextIAP = text("coinsTextIAP");
      fct = &text("fct");
      mm->fctText = *fct;
      mm->fctTextGroup = fct->gameObject().AddComponent<CanvasGroup>();
      mm->fctTextTransform = *fct->gameObject().GetComponent<RectTransform>();
      mm->services.sendTimedEvent = [this](const std::string& e) { events.push_back(e); };
      mm->services.sendEvent = [this](const std::string& e) { events.push_back(e); };
    });
    Frames(1);
  }

  // Runs a transition to its end (0.5 s at most from a full panel).
  void Go(CanvasGroup* target) {
    mm->StartFadeTransition(target);
    Frames(40);
  }
  void Back() {
    mm->BackFadeTransition();
    Frames(40);
  }
  std::string Current() const { return mm->CurrentPanelName(); }
  size_t History() const { return mm->historyStack.size(); }

  MenuManager* mm = nullptr;
  soundManager* sm = nullptr;
  std::vector<CanvasGroup*> panels;
  Text* fct = nullptr;
  std::vector<std::string> events;
};

TEST_F(MenuManagerTest, FourForwardTransitionsKeepThreeInTheHistoryAndThreeBacksRetraceThem) {
  Build();
  EXPECT_EQ(Current(), "main");
  for (CanvasGroup* p : panels) Go(p);
  EXPECT_EQ(Current(), "d");
  ASSERT_EQ(History(), 3u);  // main was dropped when the fourth was recorded
  EXPECT_EQ(mm->historyStack.front()->gameObject().name(), "a");

  for (const char* expected : {"c", "b", "a"}) {
    Back();
    EXPECT_EQ(Current(), expected);
    // The panel left behind is off screen and not recorded.
    EXPECT_FLOAT_EQ(panels[3]->gameObject().GetComponent<RectTransform>()->anchoredPosition.x, -10000);
  }
  EXPECT_EQ(History(), 0u);
  Back();  // nothing remembered: the main menu is behind every panel
  EXPECT_EQ(Current(), "main");
  EXPECT_FLOAT_EQ(mm->mainMenuGroup->alpha, 1);
  EXPECT_TRUE(mm->mainMenuGroup->interactable);
  EXPECT_EQ(History(), 0u);  // a back records nothing

  Back();  // on the main menu nothing is left to go back to
  EXPECT_EQ(Current(), "main");
  // The empty back left the flag down: the next forward records nothing, the one after does,
  // and a back from a panel reached that way still finds the main menu.
  Go(panels[1]);
  EXPECT_EQ(History(), 0u);
  Back();
  EXPECT_EQ(Current(), "main");
  Go(panels[2]);
  EXPECT_EQ(History(), 1u);
}

TEST_F(MenuManagerTest, ACrossFadeTakesHalfASecondAndEndsWithTheTargetCurrent) {
  Build();
  mm->StartFadeTransition(panels[0]);
  Frames(15);  // a quarter of a second: half way
  EXPECT_NEAR(panels[0]->alpha, 0.5f, 0.05f);
  EXPECT_NEAR(mm->mainMenuGroup->alpha, 0.5f, 0.05f);
  EXPECT_EQ(Current(), "main");
  Frames(20);
  EXPECT_EQ(Current(), "a");
  EXPECT_FLOAT_EQ(mm->mainMenuGroup->alpha, 0);
  EXPECT_FALSE(mm->mainMenuGroup->blocksRaycasts);
  EXPECT_TRUE(panels[0]->blocksRaycasts);
}

TEST_F(MenuManagerTest, CoinChangesSaveAndShowInAllThreeCounters) {
  Build();
  Prefs::SetInt(PrefKeys::kCoins, 5);
  mm->GainCoins(70);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 75);
  for (const Ref<Text>& t : {mm->coinsText, mm->coinsTextStore, mm->coinsTextIAP}) EXPECT_EQ(t->text, "75");
  mm->LoseCoins(80);  // no floor at zero: callers guard their spends
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), -5);
  EXPECT_EQ(mm->coinsTextIAP->text, "-5");
}

TEST_F(MenuManagerTest, TheVideoRewardFloatsFromItsAnchorAndFadesInFourSeconds) {
  Build();
  mm->SetMenuFCTForAds({120, -300}, 70);  // the reset to the anchor wins
  EXPECT_EQ(fct->text, "+70");
  EXPECT_GT(mm->fctTextGroup->alpha, 0.99f);  // full, less the first step taken at once
  Frames(120);
  EXPECT_NEAR(mm->fctTextGroup->alpha, 0.5f, 0.02f);
  EXPECT_NEAR(mm->fctTextTransform->anchoredPosition.y, 100, 2);
  EXPECT_FLOAT_EQ(mm->fctTextTransform->anchoredPosition.x, 0);
  Frames(130);
  EXPECT_LE(mm->fctTextGroup->alpha, 0);
  EXPECT_NEAR(mm->fctTextTransform->anchoredPosition.y, 200, 2);
}

TEST_F(MenuManagerTest, PlayFromAFreshMenuStartsTheRunInPlaceAndAfterItReloads) {
  Build();
  Prefs::SetInt(PrefKeys::kCurrentReviveCount, 1);
  mm->Play();
  EXPECT_EQ(events, std::vector<std::string>{"New Play"});
  EXPECT_TRUE(mm->gameStarted);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCurrentReviveCount, -1), 0);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kGameStarted, 0), 0);
  Frames(40);
  EXPECT_LE(mm->mainMenuGroup->alpha, 0);
  mm->Play();
  EXPECT_EQ(events.back(), "Re-Play");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kGameStarted, 0), 1);
  EXPECT_TRUE(scene().loadPending());
}

TEST_F(MenuManagerTest, TogglingSoundTwiceMutesThenRestoresAndSavesEachTime) {
  Build();
  mm->toggleSound();
  EXPECT_TRUE(sm->SFXsource->mute);
  EXPECT_EQ(Prefs::GetInt(soundManager::kSoundOnKey, 1), 0);
  mm->toggleSound();
  EXPECT_FALSE(sm->SFXsource->mute);
  EXPECT_FALSE(sm->BGMsource->mute);
  EXPECT_EQ(Prefs::GetInt(soundManager::kSoundOnKey, 0), 1);
}

}  // namespace
