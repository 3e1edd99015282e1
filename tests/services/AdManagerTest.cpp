/*
 * Runs a video advert from request to result against the sandbox services and checks the reward,
 * the button and the sound around it. The fixture creates the sound manager and the ad manager,
 * starts the advertising and waits out the ready delay, so a test begins with an advert available.
 * It then asks for a showing, moves engine time on until the result arrives, and reads the amounts
 * its subscriber stored. A finished showing uses the advert up, so the ready delay has to pass
 * again before the next one.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/SandboxAdvertising.h"
#include "platform/services/ServicesFixture.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "presentation/soundManager.h"

using namespace sky;

namespace {

class AdManagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    scene().Batch([&] {
      GameObject& sound = scene().CreateObject("SoundManager");
      sounds = &sound.AddComponent<soundManager>();
      sounds->SFXsource = sound.AddComponent<AudioSource>();
    });
    ads = &scene().CreateObject("AdManager").AddComponent<AdManager>();
    button = &scene().CreateObject("VideoButton").AddComponent<Button>();
    // Payouts are kept as a list, so no reward, one reward and a repeated reward can be told
    // apart.
    ads->RewardPlayerForVideo.Add([this](int amount) { rewards.push_back(amount); });
    Services::advertising().Initialize("1234", false);
    Seconds(SandboxAdvertising::kReadyDelay);
  }
  void WatchToTheEnd() { Seconds(SandboxAdvertising::kAdvertSeconds); }
  bool muted() const { return sounds->SFXsource->mute; }

  soundManager* sounds = nullptr;
  AdManager* ads = nullptr;
  Button* button = nullptr;
  std::vector<int> rewards;
};

TEST_F(AdManagerTest, AFinishedAdvertRewardsEverySubscriberOnceWith70) {
  int second = 0;
  // The sum shows a double payout too: one reward leaves 70, two would leave 140.
  ads->RewardPlayerForVideo.Add([&](int amount) { second += amount; });
  ASSERT_TRUE(ads->CheckVideoAdReady());
  EXPECT_EQ(Log::Last(), "Video ad available");
  ads->PlayVideoAd(*button);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(rewards.empty());
  WatchToTheEnd();
  EXPECT_EQ(rewards, std::vector<int>{70});
  EXPECT_EQ(second, 70);
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(ads->gotReward());

  ads->OnVideoWatchResult(ShowResult::Finished);  // a second result for the same showing
  EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AdManagerTest, ASkippedOrFailedAdvertGivesNothingAndGivesTheButtonBack) {
  ads->PlayVideoAd(*button);
  Seconds(1);
  Services::sandboxAdvertising().Skip();
  Frames(1);
  EXPECT_EQ(Log::Last(), "V4VC Failed");
  EXPECT_TRUE(rewards.empty());
  EXPECT_TRUE(button->interactable);

  SandboxOptions failing;
  failing.ad = SandboxOptions::Advert::Failed;
  // The failing advert comes with freshly configured services, so advertising has to be
  // initialized and waited for a second time.
  Configure(failing);
  Services::advertising().Initialize("1234", false);
  Seconds(SandboxAdvertising::kReadyDelay);
  ads->PlayVideoAd(*button);
  Seconds(1);
  EXPECT_TRUE(rewards.empty());
  EXPECT_TRUE(button->interactable);
}

TEST_F(AdManagerTest, SoundIsToggledForTheAdvertAndBackAfterItsResult) {
  for (const bool offBefore : {false, true}) {
    if (offBefore != muted()) sounds->ToggleSFX();
    ads->PlayVideoAd(nullptr);
    // The sound is flipped, not forced off: a player who had it on is muted during the advert, and
    // one who had it off hears it.
    EXPECT_EQ(muted(), !offBefore) << "during the advert";
    WatchToTheEnd();
    EXPECT_EQ(muted(), offBefore) << "after the advert";
    // The saved key has the opposite sense to mute: 0 for sound off, 1 for sound on, and 1 when
    // nothing is saved.
    EXPECT_EQ(Prefs::GetInt(soundManager::kSoundOnKey, 1), offBefore ? 0 : 1);
    Seconds(SandboxAdvertising::kReadyDelay);
  }
}

TEST_F(AdManagerTest, WithoutAButtonNothingIsDisabledAndOnlyAnEarlierButtonIsGivenBack) {
  ads->PlayVideoAd(*button);
  WatchToTheEnd();
  Seconds(SandboxAdvertising::kReadyDelay);
  button->interactable = false;  // something else took it away meanwhile
  Button& other = scene().CreateObject("other").AddComponent<Button>();
  ads->PlayVideoAd(nullptr);
  EXPECT_TRUE(other.interactable);
  WatchToTheEnd();
  EXPECT_TRUE(button->interactable) << "the button of the earlier showing comes back";
}

TEST_F(AdManagerTest, NoAdvertReadyKeepsTheAskingButtonDisabledAndShowsNothing) {
  ads->PlayVideoAd(*button);
  WatchToTheEnd();
  ads->PlayVideoAd(*button);  // straight after a showing: not ready yet
  EXPECT_EQ(Log::Last(), "Video Not Available");
  EXPECT_FALSE(Services::sandboxAdvertising().showing());
  // A refused showing produces no result, and it is the result that gives a button back.
  EXPECT_FALSE(button->interactable);
  Button& disabled = scene().CreateObject("disabled").AddComponent<Button>();
  ads->CheckVideoAdReadyOrDisable(disabled);
  EXPECT_FALSE(disabled.interactable);
  EXPECT_EQ(rewards, std::vector<int>{70});
}

}  // namespace
