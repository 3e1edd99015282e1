#pragma once
// IAPmanager: the coin store's connection to the platform's purchasing service. Declares the
// three coin packs once per process, starts purchases and restores, and turns the service's
// answers into three events of its own (store ready, price known, purchase complete) that the
// menu manager subscribes to. Reached through `instance`; lives on the scene object
// "IAPmanager" of the game scene.
//
// The service keeps one listener for the whole process (StoreBridge), which hands every
// answer to the live `instance` and holds what outlasts a scene: the connection once the
// store is ready, and the purchases delivered while nobody is subscribed to
// `didCompletePurchase` (answered not yet complete, handed to the first subscriber, then
// completed, so paid coins are never lost).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/services/AppleExtensions.h"
#include "platform/services/PurchasingTypes.h"
#include "platform/services/StoreController.h"
#include "platform/services/StoreExtensions.h"
#include "services/StoreBridge.h"

class IAPmanager : public sky::Component {
 public:
  // The alerts that wait for the store's answer, taken down when it comes; and the word for
  // a request the store cannot take on at all.
  static constexpr const char* kLoading = "loading...";
  static constexpr const char* kRestoring = "restoring...";
  static constexpr const char* kStoreNotReady = "The store is not ready. Try again in a moment.";
  static sky::Ref<IAPmanager> instance;
  // The connection to the store, kept across scenes: the process's bridge unless one is
  // handed over before Start (the service is initialised with it).
  StoreBridge* bridge = &StoreBridge::Get();
  sky::AppleExtensions* m_AppleExtensions = nullptr;
  sky::SamsungExtensions* m_SamsungExtensions = nullptr;

  // The game's product ids and their store-side ids (the same id on all three stores).
  static const std::string product_goldpack1, product_goldpack2, product_goldpack3;
  static const std::string product_goldpack1_appleID, product_goldpack1_googleID, product_goldpack1_amazonID;
  static const std::string product_goldpack2_appleID, product_goldpack2_googleID, product_goldpack2_amazonID;
  static const std::string product_goldpack3_appleID, product_goldpack3_googleID, product_goldpack3_amazonID;

  // Raised with the game's product id of a delivered purchase (PurchaseCompleteDelegate).
  sky::Event<std::string> didCompletePurchase;
  // Raised with a product id and its localised price text (GetPriceDelegate).
  sky::Event<std::string, std::string> didGetPrice;
  // Raised once, when the service reports ready (StoreIsReady).
  sky::Event<> didReadyStore;

  void Awake() override;
  void Start() override;
  // Hands purchases kept pending to a subscriber that has arrived since.
  void Update() override;
  void OnDestroy() override;

  // Declares the three packs and starts the service; nothing when it is already initialised.
  void InitializePurchasing();
  // Raises didGetPrice at once with the product's localised price, when the store is ready and
  // someone listens; otherwise nothing.
  void RequestPrice(const std::string& product);
  // Starts buying a pack by game id ("goldpack1"), then shows the native alert "loading...".
  void BuyConsumable(const std::string& product);
  // Restores earlier purchases (Apple stores) or reports that this platform has none to restore.
  void RestorePurchases();

  // --- The purchasing service's answers (through StoreBridge) ---
  void OnInitialized(sky::StoreController& controller, sky::StoreExtensions& extensions);
  void OnInitializeFailed(sky::InitializationFailureReason reason);
  sky::PurchaseProcessingResult ProcessPurchase(const sky::Product& product);
  void OnPurchaseFailed(const sky::Product& product, sky::PurchaseFailureReason reason);

  // The products declared to the service, in table order.
  static std::vector<sky::ProductDefinition> ProductDefinitions();
  // Game ids of delivered purchases still waiting for a subscriber, oldest first.
  const std::vector<std::string>& pendingPurchases() const { return bridge->pending(); }

  void WriteState(sky::StateWriter& out) const override;

 private:
  bool IsInitialized() const;
  // True when the store took the purchase on (its answer comes later).
  bool BuyProductID(const std::string& productId);
  void OnDeferred(const sky::Product& product);
  // Raises didCompletePurchase for each pending purchase and completes it with the store.
  void DeliverPending();
};
