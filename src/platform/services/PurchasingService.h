#pragma once
// PurchasingService: the in-app purchasing service (the platform's store). The game declares
// its products once and hands over a listener that receives every later answer. Reached
// through Services::purchasing().
#include <vector>

#include "platform/services/PurchasingTypes.h"

namespace sky {

class StoreListener;

class PurchasingService {
 public:
  virtual ~PurchasingService() = default;
  // Starts the store with these products; later exactly one of OnInitialized or
  // OnInitializeFailed reaches `listener` (not owned; it must outlive the service's use of it).
  // Calling it again after a success does nothing; after a failure it tries again.
  virtual void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products) = 0;
};

}  // namespace sky
