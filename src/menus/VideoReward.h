#pragma once
// VideoReward: the rewarded video's menu side. While the menu is up it listens for a
// watched video's reward (70 coins, floated as "+70"); a run, closing the app and the menu's
// removal drop the listener. The video button shows its "ready" child while an advert can
// be shown and its "not ready" child otherwise.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "run/VideoAdLink.h"

class MenuFigures;
struct MenuServices;

class VideoReward {
 public:
  VideoReward(const VideoAdLink& ads, const MenuServices& services, MenuFigures& figures)
      : ads_(ads), services_(services), figures_(figures) {}

  // Shows a video for `button`, which waits for its result.
  void PlayVideoAd(sky::Ref<sky::Button> button);
  // The reward: the coins, and their floating "+N".
  void GetAdReward(int amount);
  void UpdateAdButton(sky::GameObject& button);
  // Listens for the reward (once: a second call keeps the first listener).
  void RegisterForAdWatch();
  void UnregisterAdwatch();

 private:
  const VideoAdLink& ads_;
  const MenuServices& services_;
  MenuFigures& figures_;
  VideoAdLink::Token adWatch_ = 0;
};
