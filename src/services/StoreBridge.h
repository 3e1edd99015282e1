#pragma once
// StoreBridge: the listener the purchasing service keeps for the whole process. IAPmanager
// lives only as long as its scene, so every answer goes through here to the IAPmanager that is
// live when it arrives. A delivered purchase with no live manager is answered Pending: the
// next manager hands it out (see IAPmanager).
#include "platform/services/StoreListener.h"

class StoreBridge : public sky::StoreListener {
 public:
  // The one bridge of the process.
  static StoreBridge& Get();

  void OnInitialized(sky::StoreController& controller, sky::StoreExtensions& extensions) override;
  void OnInitializeFailed(sky::InitializationFailureReason reason) override;
  sky::PurchaseProcessingResult ProcessPurchase(const sky::Product& product) override;
  void OnPurchaseFailed(const sky::Product& product, sky::PurchaseFailureReason reason) override;
};
