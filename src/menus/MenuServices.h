#pragma once
// MenuServices: the outside services as the menus reach them. The store, the analytics
// sender and the native services sit above the menus, so the scene hands the menu manager
// (and the share screen) these calls, which go to the live service at the moment they are
// made. A call whose service is missing does nothing (MenuManager logs it).
#include <functional>
#include <string>

struct MenuServices {
  using Token = long;

  // Analytics (AnalyticsManager): a custom event without parameters, and one with the
  // seconds since the game scene was loaded.
  std::function<void(const std::string&)> sendEvent;
  std::function<void(const std::string&)> sendTimedEvent;

  // The coin store (IAPmanager): a price request, and the three events, each added with a
  // handler and removed by the handle the adder returned.
  std::function<void(const std::string&)> requestPrice;
  std::function<Token(std::function<void(std::string, std::string)>)> addPriceHandler;
  std::function<Token(std::function<void()>)> addStoreReadyHandler;
  std::function<Token(std::function<void(std::string)>)> addPurchaseHandler;
  std::function<void(Token)> removePriceHandler, removeStoreReadyHandler, removePurchaseHandler;
  // Spawns the purchase celebration with its title, the coins granted and the crate (0..2).
  std::function<void(const std::string&, int, int)> celebratePurchase;

  // Native services (nativeAPImanager): the screenshot share and the leaderboard.
  std::function<void()> shareTrophyRoom;
  std::function<void()> gameCenterShow;
  // A native alert with a message the player must read.
  std::function<void(const std::string&)> showAlert;

  // The two analytics calls, nothing when no sender was handed over.
  void Send(const std::string& event) const {
    if (sendEvent) sendEvent(event);
  }
  void SendTimed(const std::string& event) const {
    if (sendTimedEvent) sendTimedEvent(event);
  }
};
