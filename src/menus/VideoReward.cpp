/*
 * Passes video requests to the advert link and turns its reward callback into coins and a floating
 * number. adWatch_ holds the subscription, 0 when there is none, so that one video is not paid
 * twice.
 */
#include "menus/VideoReward.h"

#include "menus/MenuFigures.h"
#include "menus/MenuServices.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "run/CoinLedger.h"

using namespace sky;

void VideoReward::PlayVideoAd(Ref<Button> button) {
  ads_.Play(button);
  services_.Send(std::string("Play Ad on ").append(button ? button->gameObject().name() : std::string()));
}

void VideoReward::GetAdReward(int amount) {
  MenuFigures::GainCoins(amount, CoinLedger::Entry::Video);
  figures_.FloatGain(amount);
}

void VideoReward::UpdateAdButton(GameObject& button) {
  Log::Info("\tHACK: HACKY AF!");
  const bool ready = ads_.Ready();
  Transform& t = button.transform();
  // Child 0 is the ready look and child 1 the other; a child the button lacks is skipped.
  if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(ready);
  if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(!ready);
}

void VideoReward::RegisterForAdWatch() {
  if (adWatch_ != 0) return;
  adWatch_ = ads_.Subscribe([this](int amount) { GetAdReward(amount); });
}

void VideoReward::UnregisterAdwatch() {
  ads_.Unsubscribe(adWatch_);
  // Back to 0, so that RegisterForAdWatch can subscribe anew.
  adWatch_ = 0;
}
