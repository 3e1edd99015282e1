#pragma once
// StoreListener: receives every answer of the purchasing service. Given once to
// PurchasingService::Initialize, it must stay valid for the whole process: every later answer
// goes to it. All calls arrive on the main thread, in a later frame than the request.
#include "platform/services/PurchasingTypes.h"

namespace sky {

class StoreController;
class StoreExtensions;

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  // The store is ready: the controller and the extensions stay valid for the process.
  virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
  // The store could not start; it stays uninitialised until Initialize is called again.
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // A purchase was paid for. Answer Complete once it is granted, or Pending to keep it
  // (the store then waits for StoreController::ConfirmPendingPurchase).
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  // A purchase did not go through (refused, cancelled by the player, unknown product...).
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace sky
