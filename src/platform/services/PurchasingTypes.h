#pragma once
// The plain types of the in-app purchasing service: what the game declares (ProductDefinition),
// what the store answers with (Product), and the reasons and results of its calls. They carry
// the service's own names (store names, reason names) because the game logs and shows them.
#include <string>
#include <utility>
#include <vector>

namespace sky {

enum class ProductType { Consumable, NonConsumable, Subscription };

// One product as the game declares it: its game id, type, and one store id per store name
// ("AppleAppStore", "GooglePlay", "AmazonApps").
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::vector<std::pair<std::string, std::string>> storeIds;  // (store name, store-side id)
};

// One product as the store knows it once initialised.
struct Product {
  std::string id;                 // the game's id ("goldpack1")
  std::string storeSpecificId;    // the id on the store in use ("bm_goldpack_1")
  std::string localizedPriceString;  // the price text in the player's currency ("$0.99")
  bool availableToPurchase = true;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

// What the listener answers to a delivered purchase. Complete: the store consumes it now.
// Pending: the store keeps it and delivers nothing more until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

// The reason's name as the service spells it ("PurchasingUnavailable", "UserCancelled").
const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

}  // namespace sky
