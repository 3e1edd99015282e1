/*
 * Asks the advertising service about one placement, shows it and turns the outcome into a reward
 * event. PlayVideoAd sets up the shared state, currentButton and gotReward_, before the showing,
 * and OnVideoWatchResult uses it when the service answers. The sound effects are flipped rather
 * than set, so they come back only if each showing that starts is matched by exactly one more
 * toggle at its end.
 */
#include "services/AdManager.h"

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/services/Services.h"
#include "presentation/soundManager.h"

using sky::Log;

sky::Ref<AdManager> AdManager::Instance;

namespace {
void ToggleSound() {
  if (soundManager::instance) soundManager::instance->ToggleSFX();
}
}  // namespace

void AdManager::Awake() { (void)sky::Singleton::Claim(Instance, *this); }

void AdManager::OnDestroy() { sky::Singleton::Release(Instance, *this); }

bool AdManager::CheckVideoAdReady() {
  if (sky::Services::advertising().IsReady(kPlacementId)) {
    Log::Info("Video ad available");
    return true;
  }
  Log::Info("vid ad NOT available");
  return false;
}

void AdManager::CheckVideoAdReadyOrDisable(sky::Ref<sky::Button> button) {
  if (sky::Services::advertising().IsReady(kPlacementId)) return;
  Log::Info("Video Not Available");
  if (button) button->interactable = false;
}

void AdManager::PlayVideoAd(sky::Ref<sky::Button> button) {
  if (button) {
    currentButton = button;
    button->interactable = false;
  }
  if (!sky::Services::advertising().IsReady(kPlacementId)) {
    Log::Info("Video Not Available");
    return;
  }
  Log::Info("Play HZ Video");
  ToggleSound();
  // Cleared before Show, so even a result delivered during that call finds the guard ready for
  // this showing.
  gotReward_ = false;
  sky::Services::advertising().Show(kPlacementId, [self = sky::Ref<AdManager>(this)](sky::ShowResult result) {
    if (self)
      self->OnVideoWatchResult(result);
    else
      ToggleSound();  // the scene went during the advert: the sound still comes back as it was
  });
}

void AdManager::OnVideoWatchResult(sky::ShowResult result) {
  if (result == sky::ShowResult::Finished) {
    Log::Info("Video watch success");
    // A repeated Finished for the same showing grants nothing. The flag is set before Raise, so a
    // handler that leads back here cannot earn a second reward.
    if (!gotReward_) {
      gotReward_ = true;
      if (RewardPlayerForVideo.hasSubscribers()) {
        Log::Info("giving reward or respawn");
        RewardPlayerForVideo.Raise(kReward);
      }
    }
  } else {
    Log::Info("V4VC Failed");
  }
  // Runs for every outcome, finished or not, to undo what PlayVideoAd did.
  ToggleSound();
  if (currentButton) currentButton->interactable = true;
}

void AdManager::WriteState(sky::StateWriter& out) const {
  out.Field("RewardPlayerForVideo", RewardPlayerForVideo.count());
  out.Field("gotReward", gotReward_);
  out.Field("ready", sky::Services::advertising().IsReady(kPlacementId));
  out.Field("initialized", sky::Services::advertising().isInitialized());
}
