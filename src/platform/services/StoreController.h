#pragma once
// StoreController: the initialised store's product list and purchase calls. Handed to
// StoreListener::OnInitialized; valid for the rest of the process.
#include <string_view>
#include <vector>

#include "platform/services/PurchasingTypes.h"

namespace sky {

class StoreController {
 public:
  virtual ~StoreController() = default;
  // Every declared product the store knows, in declaration order.
  virtual const std::vector<Product>& products() const = 0;
  // The product with that game id, or nullptr.
  virtual const Product* WithID(std::string_view id) const = 0;
  // Starts the store's own purchase flow; the answer comes later to the listener.
  virtual void InitiatePurchase(const Product& product) = 0;
  // Completes a purchase the listener answered Pending: the store consumes it now.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

}  // namespace sky
