/*
 * Links the store's callbacks to the menu's price texts and coin count. A ready store leads to one
 * request per pack, and each answer comes back through the price handler to the matching text,
 * while a delivery adds its coins through MenuFigures. The three tokens carry the state, 0
 * standing for no subscription.
 */
#include "menus/MenuStore.h"

#include "menus/CoinPacks.h"
#include "menus/MenuFigures.h"
#include "presentation/soundManager.h"
#include "run/CoinLedger.h"

using namespace sky;

void MenuStore::Subscribe() {
  const MenuServices& s = p_.services;
  // The handlers capture this, so they must be removed before the object goes.
  if (s.addPriceHandler)
    priceToken_ = s.addPriceHandler([this](std::string product, std::string price) { SetPrices(product, price); });
  if (s.addStoreReadyHandler) readyToken_ = s.addStoreReadyHandler([this] { RequestPrices(); });
  if (s.addPurchaseHandler) purchaseToken_ = s.addPurchaseHandler([this](std::string product) { GetPurchase(product); });
}

void MenuStore::Unsubscribe(bool purchasesToo) {
  const MenuServices& s = p_.services;
  if (priceToken_ && s.removePriceHandler) s.removePriceHandler(priceToken_);
  if (readyToken_ && s.removeStoreReadyHandler) s.removeStoreReadyHandler(readyToken_);
  // Cleared so that a later call with purchasesToo does not remove these two again.
  priceToken_ = readyToken_ = 0;
  if (!purchasesToo) return;
  if (purchaseToken_ && s.removePurchaseHandler) s.removePurchaseHandler(purchaseToken_);
  purchaseToken_ = 0;
}

void MenuStore::RequestPrices() {
  if (!p_.services.requestPrice) return;
  for (const CoinPack& p : kCoinPacks) p_.services.requestPrice(p.id);
}

void MenuStore::SetPrices(const std::string& product, const std::string& price) {
  const Ref<Text>* text = product == "goldpack1"   ? &p_.gp1price
                          : product == "goldpack2" ? &p_.gp2price
                          : product == "goldpack3" ? &p_.gp3price
                                                   : nullptr;
  if (text && *text) (*text)->text = price;
}

void MenuStore::GetPurchase(const std::string& product) {
  if (const CoinPack* p = FindCoinPack(product)) {
    p_.services.Send(p->id);
    MenuFigures::GainCoins(p->coins, CoinLedger::Entry::Pack);
    // The last argument is the pack's index in kCoinPacks, 0 for the first.
    if (p_.services.celebratePurchase) p_.services.celebratePurchase(p->name, p->coins, int(p - kCoinPacks.data()));
  }
  if (p_.sound) p_.sound->PlayClip(SoundClip::coinSound, 0.5f);
}
