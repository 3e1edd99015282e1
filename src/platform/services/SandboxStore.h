#pragma once
// SandboxStore: the desktop's purchasing service. It knows the products the game declares,
// gives them price texts ("$0.99", "$2.99", "$4.99", ...), and runs a purchase the way a phone
// store does: InitiatePurchase opens the store's confirmation (drawn in game by the purchase
// overlay, "PurchaseConfirm" / "PurchaseCancel"), and the answer reaches the listener later:
//
//   confirmed, store=success   ProcessPurchase; a Pending answer keeps the purchase until
//                              ConfirmPendingPurchase (the same product cannot be bought
//                              again meanwhile: ExistingPurchasePending)
//   confirmed, store=failed    OnPurchaseFailed(PaymentDeclined)
//   confirmed, store=deferred  the Apple deferred-purchase listener (nothing when none is set)
//   confirmed, store=cancel    OnPurchaseFailed(UserCancelled)
//   cancelled                  OnPurchaseFailed(UserCancelled)
//
// Initialisation answers after kAnswerDelay with OnInitialized (storeInit=success) or
// OnInitializeFailed(PurchasingUnavailable). Restoring answers true after kAnswerDelay.
//
// As a phone's store does, it keeps a purchase that is paid for (confirmed, store=success)
// and not yet finished on disk, in the saved key kUnfinishedKey, and delivers it again after
// every later initialisation until the game finishes it. The delivery and the game's answer
// are saved together with the purchase marked finished (Prefs::SaveTogether): however a kill
// falls, a purchase is delivered exactly once.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AppleExtensions.h"
#include "platform/services/PurchasingService.h"
#include "platform/services/SandboxOptions.h"
#include "platform/services/StoreController.h"
#include "platform/services/StoreExtensions.h"

namespace sky {

class Deliveries;

class SandboxStore : public PurchasingService,
                     public StoreController,
                     public StoreExtensions,
                     public AppleExtensions,
                     public SamsungExtensions {
 public:
  static constexpr float kAnswerDelay = 0.25f;  // seconds of game time before an answer
  // The game ids of the purchases paid for and not finished, oldest first, comma-separated.
  static constexpr const char* kUnfinishedKey = "sandboxStore.unfinished";

  SandboxStore(const SandboxOptions& options, Deliveries& deliveries);

  // PurchasingService
  void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products) override;
  // StoreController
  const std::vector<Product>& products() const override { return products_; }
  const Product* WithID(std::string_view id) const override;
  void InitiatePurchase(const Product& product) override;
  void ConfirmPendingPurchase(const Product& product) override;
  // StoreExtensions
  AppleExtensions& GetAppleExtensions() override { return *this; }
  SamsungExtensions& GetSamsungExtensions() override { return *this; }
  // AppleExtensions
  void RegisterForDeferredPurchases(std::function<void(const Product&)> onDeferred) override;
  void RestoreTransactions(std::function<void(bool)> done) override;

  // --- The confirmation the overlay shows ---
  // The product waiting for the player's answer, if any.
  const std::optional<Product>& confirmation() const { return confirmation_; }
  // The player's answers ("PurchaseConfirm", "PurchaseCancel"); nothing without a confirmation.
  void Confirm();
  void Cancel();

  bool initialized() const { return initialized_; }
  // Game ids of purchases answered Pending and not yet confirmed, oldest first.
  const std::vector<std::string>& pending() const { return pending_; }
  // Game ids of purchases the store consumed (completed), in order.
  const std::vector<std::string>& consumed() const { return consumed_; }
  // The store name whose ids the products carry ("GooglePlay", "AppleAppStore", "AmazonApps").
  const char* storeName() const;

 private:
  void Answer(const Product& product);
  void Deliver(const Product& product);
  static std::vector<std::string> Unfinished();
  static void Finished(const std::string& id);
  bool IsPending(const std::string& id) const;

  SandboxOptions options_;
  Deliveries& deliveries_;
  StoreListener* listener_ = nullptr;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<Product> products_;
  std::optional<Product> confirmation_;
  std::function<void(const Product&)> onDeferred_;
  std::vector<std::string> pending_;
  std::vector<std::string> consumed_;
};

}  // namespace sky
