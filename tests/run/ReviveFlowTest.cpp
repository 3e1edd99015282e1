// The game-over panel's revive offer and its countdown bar.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/PrefKeys.h"
#include "run/TimerToClose.h"
#include "run/levelManager.h"

using namespace sky;

namespace {

// A run manager with the game-over panel, its offer and a stand-in advertising service whose
// readiness the test sets and whose reward it raises.
class ReviveFlowTest : public EngineTest {
 protected:
  // Links the panel and the manager in one batch, so the fields are set before any component
  // wakes, then runs a frame so that a test can call GameOver at once.
  void Build(int coins, bool videoReady) {
    Prefs::SetInt(PrefKeys::kCoins, coins);
    ready = videoReady;
    scene().Batch([&] {
      GameObject& ui = scene().CreateObject("ingameUI");
      auto child = [&](GameObject& parent, const char* name) -> GameObject& {
        return scene().CreateObject(name, &parent.transform());
      };
      GameObject& panel = child(ui, "respawnMenu");
      group = &panel.AddComponent<CanvasGroup>();
      group->alpha = 0;
      popUp = &child(panel, "respawnPopUp");
      GameObject& bar = child(*popUp, "bar");
      barImage = &bar.AddComponent<Image>();
      barImage->type = ImageType::Filled;
      timer = &popUp->AddComponent<TimerToClose>();
      timer->loadingBar = *barImage;
      coinsOption = &child(*popUp, "ReviveCoinsButton");
      videoOption = &child(*popUp, "ReviveVideoButton");
      notAvailable = &child(panel, "noOffer");
      back = &child(panel, "BackToMenuButton");
      back->SetActive(false);
      timer->backButton = *back;
      popUp->SetActive(false);
      pause = &child(ui, "PauseButton");
      loot = &child(panel, "loot").AddComponent<Text>();

      lm = &scene().CreateObject("levelManager").AddComponent<levelManager>();
      lm->respawnGroup = *group;
      lm->respawnPopUp = *popUp;
      lm->adCurrentlyAva = *videoOption;
      lm->adCurrentlyNotAva = *notAvailable;
      lm->respawnForCoinsButton = *coinsOption;
      lm->pauseButton = *pause;
      lm->deathLootText = *loot;
      // The reward link goes through the fixture's own event: Add gives back the token that Remove
      // later takes, so reward.count() tells how many listeners are still subscribed.
      lm->frontEnd.ads.checkReady = [this] { return ready; };
      lm->frontEnd.ads.subscribe = [this](VideoAdLink::Reward r) { return reward.Add(std::move(r)); };
      lm->frontEnd.ads.unsubscribe = [this](VideoAdLink::Token t) { reward.Remove(t); };
      lm->frontEnd.respawnPlayer = [this] { ++respawns; };
      timer->run = *lm;
    });
    Frames(1);
  }

  // A new engine (and saved keys) for the next case of a table.
  void Fresh() {
    // The old engine goes before SetUp makes the next one. The event and the counter belong to the
    // fixture and outlive it, so they are cleared by hand; the pointers below stay stale until
    // Build sets them again.
    engine.reset();
    EngineTest::SetUp();
    reward.Clear();
    respawns = 0;
  }

  bool Offered() const { return popUp->activeSelf(); }

  levelManager* lm = nullptr;
  CanvasGroup* group = nullptr;
  GameObject *popUp = nullptr, *coinsOption = nullptr, *videoOption = nullptr, *notAvailable = nullptr,
             *back = nullptr, *pause = nullptr;
  Image* barImage = nullptr;
  TimerToClose* timer = nullptr;
  Text* loot = nullptr;
  Event<int> reward;
  bool ready = false;
  int respawns = 0;
};

TEST_F(ReviveFlowTest, TheOfferDependsOnCoinsAboveTheRevivePriceAndAReadyVideo) {
  struct Case {
    int coins;
    bool video;
    bool offered, coinOption, videoOption;
  };
  // The price is 20 and the balance must exceed it: 20 coins without a video offer nothing, 21
  // offer the coin button. A ready video is enough by itself, even with 0 coins.
  for (const Case c : {Case{20, false, false, false, false}, Case{21, false, true, true, false},
                       Case{20, true, true, false, true}, Case{0, true, true, false, true},
                       Case{21, true, true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, video " << c.video);
    Fresh();
    Build(c.coins, c.video);
    lm->GameOver();
    EXPECT_EQ(Offered(), c.offered);
    // The count goes up when the offer is made, before the player has taken it.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCurrentReviveCount, 0), c.offered ? 1 : 0);
    if (c.offered) {
      EXPECT_EQ(coinsOption->activeSelf(), c.coinOption);
      EXPECT_EQ(videoOption->activeSelf(), c.videoOption);
      EXPECT_FALSE(notAvailable->activeSelf());
      EXPECT_EQ(reward.count(), 1);  // the countdown listens for the video
    } else {
      EXPECT_TRUE(notAvailable->activeSelf());
      EXPECT_EQ(reward.count(), 0);
    }
    EXPECT_FALSE(pause->activeSelf());
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha, 1);  // the panel fades in either way
  }
}

TEST_F(ReviveFlowTest, TheCoinReviveSpendsThePriceAndRespawnsOnce) {
  Build(21, false);
  lm->GameOver();
  // The test makes the three calls of a coin revive itself: pay the price (21 - 20 = 1), stop the
  // countdown, respawn. RespawnPC takes no coins of its own.
  lm->LoseCoins(lm->revivePrice);
  timer->StopCountdown();
  lm->RespawnPC();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 1);
  EXPECT_EQ(respawns, 1);
  EXPECT_TRUE(pause->activeSelf());
  Frames(40);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);

  // A second death in the same run: the panel, but no second offer.
  popUp->SetActive(false);
  // The pop-up was hidden by hand, so Offered() is true here only if this GameOver shows it again.
  lm->GameOver();
  EXPECT_FALSE(Offered());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCurrentReviveCount, 0), 1);
}

TEST_F(ReviveFlowTest, TheBarEmptiesInFiveSecondsThenWithdrawsAnUncommittedOffer) {
  Build(0, true);
  lm->GameOver();
  EXPECT_FLOAT_EQ(barImage->fillAmount, 1);
  // 295 frames at 60 a second stop just short of the five seconds; ten more make 305 and pass
  // them.
  Frames(5 * 60 - 5);
  EXPECT_TRUE(Offered());
  EXPECT_TRUE(lm->validRespawn());
  Frames(10);
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(back->activeSelf());
  EXPECT_FALSE(lm->validRespawn());
  EXPECT_EQ(reward.count(), 0);
  reward.Raise(70);  // a video finished from elsewhere afterwards
  EXPECT_EQ(respawns, 0);
}

TEST_F(ReviveFlowTest, AVideoFinishedAfterACommittedOfferExpiredStillRevives) {
  Build(0, true);
  lm->GameOver();
  // Stopping the countdown commits the player: the time still runs out and swaps the pop-up for
  // the back button, but the respawn stays valid and the subscription stays, so the late reward
  // counts.
  timer->StopCountdown();
  Frames(5 * 60 + 5);
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(back->activeSelf());
  EXPECT_TRUE(lm->validRespawn());
  ASSERT_EQ(reward.count(), 1);
  reward.Raise(70);
  EXPECT_EQ(respawns, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0);  // closed at once
  EXPECT_EQ(reward.count(), 0);      // and no longer listening
  reward.Raise(70);
  EXPECT_EQ(respawns, 1);
}

TEST_F(ReviveFlowTest, ARewardWhileTheRespawnIsNoLongerValidOnlyUnsubscribes) {
  Build(0, true);
  lm->GameOver();
  // The listener is still subscribed, so the reward reaches it, but the respawn's validity is
  // checked before anyone is revived.
  lm->SetValidRespawn(false);
  reward.Raise(70);
  EXPECT_EQ(respawns, 0);
  EXPECT_EQ(reward.count(), 0);
}

TEST_F(ReviveFlowTest, TheLootShowsTheCoinsSinceTheLastPanelInShortestForm) {
  Build(0, false);
  lm->GainCoinsIngame(12);
  lm->GameOver();
  EXPECT_EQ(loot->text, "+12");
  // GameOver starts the loot from zero again after showing it, so a second panel with no gain
  // between shows +0.
  lm->GameOver();
  EXPECT_EQ(loot->text, "+0");
}

TEST_F(ReviveFlowTest, RemovingTheRunManagerLeavesNoSubscription) {
  Build(0, true);
  lm->GameOver();
  ASSERT_EQ(reward.count(), 1);
  // The event belongs to the fixture and outlives the manager, so a listener left in it could be
  // called after its object is gone. The frame lets the removal take place.
  Component::Destroy(lm->gameObject());
  Frames(1);
  EXPECT_EQ(reward.count(), 0);
}

}  // namespace
