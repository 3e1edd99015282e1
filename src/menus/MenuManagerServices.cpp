// The menu's side of the coin store, of the rewarded video and of the privacy page.
#include "menus/MenuManager.h"

#include "menus/CoinPacks.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "presentation/soundManager.h"
#include "run/CoinLedger.h"
#include "run/PrefKeys.h"

using namespace sky;

// ---------------------------------------------------------------- the coin store

void MenuManager::SubscribeToStore() {
  // Each event is optional and is skipped when the scene wired no adder. The handlers capture this
  // menu, so they must be removed with the kept tokens before it is destroyed.
  if (services.addPriceHandler)
    priceToken_ = services.addPriceHandler([this](std::string product, std::string price) { SetPrices(product, price); });
  if (services.addStoreReadyHandler) readyToken_ = services.addStoreReadyHandler([this] { RequestPrices(); });
  if (services.addPurchaseHandler)
    purchaseToken_ = services.addPurchaseHandler([this](std::string product) { GetPurchase(product); });
}

// With purchasesToo false only the price and store-ready handlers go, and a purchase that
// completes later still reaches GetPurchase. A token of 0 means not subscribed, so repeating the
// call removes nothing twice.
void MenuManager::UnsubscribeFromStore(bool purchasesToo) {
  if (priceToken_ && services.removePriceHandler) services.removePriceHandler(priceToken_);
  if (readyToken_ && services.removeStoreReadyHandler) services.removeStoreReadyHandler(readyToken_);
  priceToken_ = readyToken_ = 0;
  if (!purchasesToo) return;
  if (purchaseToken_ && services.removePurchaseHandler) services.removePurchaseHandler(purchaseToken_);
  purchaseToken_ = 0;
}

void MenuManager::RequestPrices() {
  if (!services.requestPrice) return;
  // Nothing is returned here; the prices arrive later through the handler that calls SetPrices,
  // one product at a time.
  for (const CoinPack& p : kCoinPacks) services.requestPrice(p.id);
}

void MenuManager::SetPrices(const std::string& product, const std::string& price) {
  // Points at the matching field rather than copying it; an unknown product yields null, and both
  // that and an unwired text are ignored below.
  const Ref<Text>* text = product == "goldpack1"   ? &gp1price
                          : product == "goldpack2" ? &gp2price
                          : product == "goldpack3" ? &gp3price
                                                   : nullptr;
  if (text && *text) (*text)->text = price;
}

void MenuManager::GetPurchase(const std::string& product) {
  if (const CoinPack* p = FindCoinPack(product)) {
    Send(p->id);
    GainCoins(p->coins, CoinLedger::Entry::Pack);
    // The crate number is the pack's position in kCoinPacks, found by pointer distance: the first
    // pack gives 0, the third 2. FindCoinPack must therefore return a pointer into that same
    // table.
    if (services.celebratePurchase) services.celebratePurchase(p->name, p->coins, int(p - kCoinPacks.data()));
  }
  if (soundScript) soundScript->PlayClip(SoundClip::coinSound, 0.5f);
}

// ---------------------------------------------------------------- the rewarded video

void MenuManager::PlayVideoAd(Ref<Button> button) {
  ads.Play(button);
  // Without a button the event is still sent, with nothing after "on ".
  Send(std::string("Play Ad on ").append(button ? button->gameObject().name() : std::string()));
}

void MenuManager::GetAdReward(int amount) {
  // The coins are booked before the floating text starts, so the reward does not depend on the
  // animation running to its end.
  GainCoins(amount, CoinLedger::Entry::Video);
  StartCoroutine("StartMenuFCTForAds", StartMenuFCTForAds(amount));
}

void MenuManager::UpdateAdButton(GameObject& button) {
  Log::Info("\tHACK: HACKY AF!");
  const bool ready = ads.Ready();
  Transform& t = button.transform();
  // The button's look depends on child order: the first child shows when an advert is ready, the
  // second when none is. Reordering them in the scene would swap the two states.
  if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(ready);
  if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(!ready);
}

void MenuManager::RegisterForAdWatch() {
  // One subscription at a time: a second would run GetAdReward twice for one video and pay the
  // reward double.
  if (adWatch_ != 0) return;
  adWatch_ = ads.Subscribe([this](int amount) { GetAdReward(amount); });
}

void MenuManager::UnregisterAdwatch() {
  ads.Unsubscribe(adWatch_);
  // Clearing the token lets RegisterForAdWatch subscribe again.
  adWatch_ = 0;
}

// ---------------------------------------------------------------- privacy

void MenuManager::FirstPrivacyPanel() {
  if (_privacyCanvas) Instantiate(_privacyCanvas);
}

void MenuManager::PrivacyPolicy() {
  // A player who has never answered reads as 0 and is offered the agree button, just like one who
  // withdrew.
  if (Prefs::GetInt(PrefKeys::kConsent, 0) == 1) {
    if (agree) agree->SetActive(false);
    if (withdraw) withdraw->SetActive(true);
    if (backbutton) backbutton->SetActive(true);
  } else {
    if (agree) agree->SetActive(true);
    if (withdraw) withdraw->SetActive(false);
  }
  // The buttons are set before the fade begins, so the panel never appears with the wrong choice.
  StartFadeTransition(privPanel);
}

void MenuManager::Consent() {
  // The saved value decides which button PrivacyPolicy shows at its next opening; the advertising
  // service is told separately, as text.
  Prefs::SetInt(PrefKeys::kConsent, 1);
  Services::advertising().SetMetaData("gdpr", "consent", "true");
}

void MenuManager::WithdrawConsent() {
  Prefs::SetInt(PrefKeys::kConsent, 0);
  Services::advertising().SetMetaData("gdpr", "consent", "false");
}
