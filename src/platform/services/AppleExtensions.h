#pragma once
// AppleExtensions: what the Apple store adds to the purchasing service: purchases deferred by
// "Ask to buy" and the restore of earlier transactions. Obtained from StoreExtensions.
#include <functional>

#include "platform/services/PurchasingTypes.h"

namespace sky {

class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  // `onDeferred` is called (later, on the main thread) for each purchase that waits for a
  // family organiser's approval. Replaces an earlier listener; it must stay valid while set.
  virtual void RegisterForDeferredPurchases(std::function<void(const Product&)> onDeferred) = 0;
  // Asks the store to restore earlier purchases; `done` later receives whether it succeeded.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

// The Samsung store's extension: the game obtains it and uses nothing of it.
class SamsungExtensions {
 public:
  virtual ~SamsungExtensions() = default;
};

}  // namespace sky
