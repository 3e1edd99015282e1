#pragma once
// StoreBridge: the listener the purchasing service keeps for the whole process, and the
// connection that lasts as long: the store's controller and extensions once it reported
// ready, and the purchases delivered while nobody could grant them. IAPmanager lives only
// as long as its scene, so every answer goes through here to the IAPmanager that is live
// when it arrives. A delivered purchase with no live manager is answered Pending and kept
// here; the next manager hands it out (see IAPmanager).
//
// The bridge is the process's one (Get) and stays global: the service is initialised with
// it once and keeps it past every scene load, so no scene's object can own it. A new set of
// services (a test's fresh sandbox) starts it over with no connection and nothing kept.
#include <string>
#include <vector>

#include "platform/services/StoreListener.h"

class StoreBridge : public sky::StoreListener {
 public:
  // The one bridge of the process.
  static StoreBridge& Get();

  // The store's controller and extensions once it reported ready; nullptr before.
  sky::StoreController* controller();
  sky::StoreExtensions* extensions();
  // Keeps the connection for the rest of the process.
  void Connect(sky::StoreController& controller, sky::StoreExtensions& extensions);

  // Game ids of delivered purchases still waiting for a subscriber, oldest first.
  const std::vector<std::string>& pending();
  void KeepPending(const std::string& product);
  // The waiting purchases, handed out: the list is empty afterwards.
  std::vector<std::string> TakePending();

  void OnInitialized(sky::StoreController& controller, sky::StoreExtensions& extensions) override;
  void OnInitializeFailed(sky::InitializationFailureReason reason) override;
  sky::PurchaseProcessingResult ProcessPurchase(const sky::Product& product) override;
  void OnPurchaseFailed(const sky::Product& product, sky::PurchaseFailureReason reason) override;

 private:
  // Forgets a connection made with an earlier set of services.
  void ForgetStale();

  sky::StoreController* controller_ = nullptr;
  sky::StoreExtensions* extensions_ = nullptr;
  std::vector<std::string> pending_;
  int generation_ = -1;  // the set of services the connection belongs to
};
