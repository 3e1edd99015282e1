#pragma once
// VideoAdLink: the rewarded-video service as the run manager and the menu manager reach it.
// The service sits above both, so the scene hands each of them these four calls, which go to
// the live advertising manager (AdManager::Instance) at the moment they are made. A call
// whose service is missing answers "no video" and does nothing else.
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

struct VideoAdLink {
  using Token = sky::Event<int>::Token;
  using Reward = std::function<void(int)>;

  std::function<bool()> checkReady;                    // a video can be shown now
  std::function<void(sky::Ref<sky::Button>)> play;     // shows one (the button waits for its result)
  std::function<Token(Reward)> subscribe;              // adds to RewardPlayerForVideo
  std::function<void(Token)> unsubscribe;              // removes from it

  bool Ready() const { return checkReady && checkReady(); }
  void Play(sky::Ref<sky::Button> button) const {
    if (play) play(button);
  }
  // 0 when there is no service to subscribe to.
  Token Subscribe(Reward reward) const { return subscribe ? subscribe(std::move(reward)) : 0; }
  void Unsubscribe(Token token) const {
    if (unsubscribe && token != 0) unsubscribe(token);
  }
};
