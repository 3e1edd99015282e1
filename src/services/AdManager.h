#pragma once
// AdManager: the rewarded video of the one placement "rewardedVideo". Answers whether an
// advert is ready, shows it (sound effects toggled before and back after), and raises
// RewardPlayerForVideo with 70 once per advert watched to the end. In the menu the menu
// manager listens (70 coins); during the revive offer the run manager listens (a revive).
// Reached through `Instance`; lives on the scene object "AdManager". The sound is toggled
// through soundManager::instance, not a reference handed over: an advert can end after its
// scene was reloaded, and the sound to bring back is then the new scene's.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/services/AdvertisingService.h"
#include "platform/ui/Button.h"

class AdManager : public sky::Component {
 public:
  static constexpr const char* kPlacementId = "rewardedVideo";
  static constexpr int kReward = 70;

  // Raised with kReward when an advert was watched to the end (VideoCompleteEvent).
  sky::Event<int> RewardPlayerForVideo;
  static sky::Ref<AdManager> Instance;

  void Awake() override;
  void OnDestroy() override;

  // Whether "rewardedVideo" can be shown now (logs "Video ad available" / "vid ad NOT available").
  bool CheckVideoAdReady();
  // With no advert ready: logs "Video Not Available" and makes `button` (if any) non-interactable.
  void CheckVideoAdReadyOrDisable(sky::Ref<sky::Button> button);
  // Shows the advert when ready. `button` (may be empty) is disabled until the result arrives.
  void PlayVideoAd(sky::Ref<sky::Button> button);
  // The service's result of a showing: the reward on Finished, sound and button restored.
  void OnVideoWatchResult(sky::ShowResult result);

  bool gotReward() const { return gotReward_; }
  void WriteState(sky::StateWriter& out) const override;

 private:
  bool gotReward_ = false;
  sky::Ref<sky::Button> currentButton;
};
