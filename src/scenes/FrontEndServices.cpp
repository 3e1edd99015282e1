// The front end's calls into the services: the rewarded video for the menu and the run, the
// store's events and prices, the analytics sender, the native services' share and
// leaderboard and store page, the two celebrations' templates and the age gate's way to the
// consent panel.
// Each call finds the live manager when it is made.
#include "menus/MenuManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/ProductConfig.h"
#include "scenes/FrontEnd.h"
#include "scenes/ServicePanels.h"
#include "services/AdManager.h"
#include "services/AgeGateManager.h"
#include "services/AnalyticsManager.h"
#include "services/IAPmanager.h"
#include "services/IapCelebration.h"
#include "services/nativeAPImanager.h"

using namespace sky;

VideoAdLink VideoAdverts() {
  VideoAdLink link;
  link.checkReady = [] { return AdManager::Instance && AdManager::Instance->CheckVideoAdReady(); };
  link.play = [](Ref<Button> button) {
    if (AdManager::Instance) AdManager::Instance->PlayVideoAd(button);
  };
  link.subscribe = [](VideoAdLink::Reward reward) -> VideoAdLink::Token {
    return AdManager::Instance ? AdManager::Instance->RewardPlayerForVideo.Add(std::move(reward)) : 0;
  };
  link.unsubscribe = [](VideoAdLink::Token token) {
    if (AdManager::Instance) AdManager::Instance->RewardPlayerForVideo.Remove(token);
  };
  return link;
}

namespace {

// The store's three events: added and removed on the live store.
template <class E, class H>
MenuServices::Token Add(E IAPmanager::*event, H handler) {
  return IAPmanager::instance ? ((*IAPmanager::instance).*event).Add(std::move(handler)) : 0;
}
template <class E>
void Remove(E IAPmanager::*event, MenuServices::Token token) {
  if (IAPmanager::instance) ((*IAPmanager::instance).*event).Remove(token);
}

MenuServices Menu(const ServiceObjects& s) {
  MenuServices m;
  const Ref<AnalyticsManager> analytics(s.analytics);
  m.sendEvent = [analytics](const std::string& e) {
    if (analytics) analytics->SendAnalyticsEvent(e);
  };
  m.sendTimedEvent = [analytics](const std::string& e) {
    if (analytics) analytics->SendTimedAnalyticsEvent(e);
  };
  m.requestPrice = [](const std::string& product) {
    if (IAPmanager::instance) IAPmanager::instance->RequestPrice(product);
  };
  m.addPriceHandler = [](auto h) { return Add(&IAPmanager::didGetPrice, std::move(h)); };
  m.addStoreReadyHandler = [](auto h) { return Add(&IAPmanager::didReadyStore, std::move(h)); };
  m.addPurchaseHandler = [](auto h) { return Add(&IAPmanager::didCompletePurchase, std::move(h)); };
  m.removePriceHandler = [](MenuServices::Token t) { Remove(&IAPmanager::didGetPrice, t); };
  m.removeStoreReadyHandler = [](MenuServices::Token t) { Remove(&IAPmanager::didReadyStore, t); };
  m.removePurchaseHandler = [](MenuServices::Token t) { Remove(&IAPmanager::didCompletePurchase, t); };
  m.celebratePurchase = [celebration = s.iapCelebration](const std::string& title, int coins, int crate) {
    GameObject* o = Component::Instantiate(celebration);
    if (IapCelebration* c = o ? o->GetComponentInChildren<IapCelebration>() : nullptr) c->Init(title, coins, crate);
  };
  const Ref<nativeAPImanager> native(s.native);
  m.shareTrophyRoom = [native] {
    if (native) native->ShareTrophyRoom("");
  };
  m.gameCenterShow = [native] {
    if (native) native->GameCenter_Show();
  };
  m.showAlert = [native](const std::string& message) {
    if (native) native->ShowAlert(message);
  };
  return m;
}

}  // namespace

void WireFrontEndServices(MenuManager& mm, const ServiceObjects& services) {
  mm.ads = VideoAdverts();
  mm.services = Menu(services);
  mm._privacyCanvas = services.privacyCanvas;
  if (services.ageGate) services.ageGate->_menuManager = mm;
  // The menu's rating control opens this game's store page.
  GameObject* rate = mm.gameObject().scene().Find("RateButton");
  if (Button* b = rate ? rate->GetComponent<Button>() : nullptr)
    b->AddListener([native = Ref<nativeAPImanager>(services.native)] {
      if (native) native->RateGame(ProductConfig::String("storePages.thisGame"));
    });
}
