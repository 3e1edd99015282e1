#pragma once
// MenuStore: the coin store's menu side. Subscribes to the store's three events on the menu's
// start (a price shows on its pack's price text; a ready store is asked for the three prices;
// a delivered pack grants its coins, celebrates and rings the coin sound). A run drops the
// price and ready subscriptions; the purchase one lasts until the menu goes, so a purchase
// never reaches a removed menu.
#include <string>

#include "menus/MenuServices.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class soundManager;

class MenuStore {
 public:
  // What the store side uses of the menu manager, by reference (the scene sets them later).
  struct Parts {
    const sky::Ref<sky::Text>& gp1price;
    const sky::Ref<sky::Text>& gp2price;
    const sky::Ref<sky::Text>& gp3price;
    const sky::Ref<soundManager>& sound;
    const MenuServices& services;
  };
  explicit MenuStore(Parts parts) : p_(parts) {}

  void Subscribe();
  // Drops the price and ready subscriptions, and with `purchasesToo` the purchase one.
  void Unsubscribe(bool purchasesToo);

  // Asks the store for each pack's price.
  void RequestPrices();
  // Shows `price` on the price text of `product` ("goldpack1".."goldpack3"; others are ignored).
  void SetPrices(const std::string& product, const std::string& price);
  // A delivered pack: its coins, the celebration, the coin sound (the sound also for an
  // unknown product).
  void GetPurchase(const std::string& product);

 private:
  Parts p_;
  MenuServices::Token priceToken_ = 0, readyToken_ = 0, purchaseToken_ = 0;
};
