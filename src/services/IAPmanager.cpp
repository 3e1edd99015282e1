/*
 * Connects the game to the store: a buy request is checked against the store's products and handed
 * to its controller, and the answer comes back later through StoreBridge to the live manager. The
 * connection is held by the bridge, so a manager in a later scene takes it over instead of
 * initialising the service again. A purchase that arrives while didCompletePurchase has no
 * subscriber is answered Pending and kept in the bridge; Update hands it out once somebody listens
 * and the store is connected. The paths that end a wait withdraw the alert with the same constant
 * that showed it.
 */
#include "services/IAPmanager.h"

#include <exception>

#include "menus/CoinPacks.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/services/ProductConfig.h"
#include "platform/services/PurchasingService.h"
#include "platform/services/Services.h"
#include "services/StoreBridge.h"
#include "services/nativeAPImanager.h"

using sky::Log;

sky::Ref<IAPmanager> IAPmanager::instance;

// The game id is the key for the events, the pending list and WithID; the store-side ids are used
// for the product definitions alone.
const std::string IAPmanager::product_goldpack1 = "goldpack1";
const std::string IAPmanager::product_goldpack2 = "goldpack2";
const std::string IAPmanager::product_goldpack3 = "goldpack3";
const std::string IAPmanager::product_goldpack1_appleID = "bm_goldpack_1";
const std::string IAPmanager::product_goldpack1_googleID = "bm_goldpack_1";
const std::string IAPmanager::product_goldpack1_amazonID = "bm_goldpack_1";
const std::string IAPmanager::product_goldpack2_appleID = "bm_goldpack_2";
const std::string IAPmanager::product_goldpack2_googleID = "bm_goldpack_2";
const std::string IAPmanager::product_goldpack2_amazonID = "bm_goldpack_2";
const std::string IAPmanager::product_goldpack3_appleID = "bm_goldpack_3";
const std::string IAPmanager::product_goldpack3_googleID = "bm_goldpack_3";
const std::string IAPmanager::product_goldpack3_amazonID = "bm_goldpack_3";

namespace {

sky::ProductDefinition Pack(const std::string& id, const std::string& apple, const std::string& google,
                            const std::string& amazon) {
  // The product configuration may rename a pack on the stores; the constants are the defaults.
  const std::string configured = sky::ProductConfig::String("store." + id);
  // An empty configured value leaves each store its own default; a filled one replaces the id on
  // all three stores at once. With an empty "store.goldpack1", the pack is declared as
  // "bm_goldpack_1".
  auto pick = [&](const std::string& fallback) { return configured.empty() ? fallback : configured; };
  return {id,
          sky::ProductType::Consumable,
          {{"AppleAppStore", pick(apple)}, {"GooglePlay", pick(google)}, {"AmazonApps", pick(amazon)}}};
}

// Showing needs a live nativeAPImanager, so without one the message is dropped. WithdrawAlert is
// static and needs no such test.
void AlertIfLive(const std::string& message) {
  if (nativeAPImanager::instance) nativeAPImanager::instance->ShowAlert(message);
}

}  // namespace

std::vector<sky::ProductDefinition> IAPmanager::ProductDefinitions() {
  return {Pack(product_goldpack1, product_goldpack1_appleID, product_goldpack1_googleID, product_goldpack1_amazonID),
          Pack(product_goldpack2, product_goldpack2_appleID, product_goldpack2_googleID, product_goldpack2_amazonID),
          Pack(product_goldpack3, product_goldpack3_appleID, product_goldpack3_googleID, product_goldpack3_amazonID)};
}

void IAPmanager::Awake() { (void)sky::Singleton::Claim(instance, *this); }

void IAPmanager::Start() {
  // OnInitialized does not run again for a manager that finds a controller here, so its
  // m_AppleExtensions and m_SamsungExtensions stay null. Reach the extensions through the bridge,
  // as RestorePurchases does.
  if (!bridge->controller()) InitializePurchasing();
}

void IAPmanager::Update() {
  // Tested each frame because the subscriber may come long after the purchase. TakePending empties
  // the list, so delivering with no subscriber would lose the ids, and DeliverPending dereferences
  // the controller without a test of its own.
  if (!bridge->pending().empty() && didCompletePurchase.hasSubscribers() && IsInitialized()) DeliverPending();
}

void IAPmanager::OnDestroy() { sky::Singleton::Release(instance, *this); }

// This can turn false again: the bridge drops both pointers when the set of services changes.
bool IAPmanager::IsInitialized() const { return bridge->controller() && bridge->extensions(); }

void IAPmanager::InitializePurchasing() {
  if (IsInitialized()) return;
  sky::Services::purchasing().Initialize(*bridge, ProductDefinitions());
}

void IAPmanager::OnInitialized(sky::StoreController& controller, sky::StoreExtensions& extensions) {
  Log::Info("OnInitialized: PASS");
  m_AppleExtensions = &extensions.GetAppleExtensions();
  m_SamsungExtensions = &extensions.GetSamsungExtensions();
  // Deferred purchases may come in a later scene: they go to the manager live then.
  m_AppleExtensions->RegisterForDeferredPurchases([](const sky::Product& product) {
    if (instance)
      instance->OnDeferred(product);
    else
      Log::Info("Purchase deferred: " + product.id);
  nativeAPImanager::WithdrawAlert(kLoading);
  });
  // The connection is stored before the event goes out, so a handler that calls RequestPrice
  // already finds the store initialised.
  bridge->Connect(controller, extensions);
  if (didReadyStore.hasSubscribers()) didReadyStore.Raise();
}

void IAPmanager::OnInitializeFailed(sky::InitializationFailureReason reason) {
  Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + sky::ReasonName(reason));
}

void IAPmanager::RequestPrice(const std::string& product) {
  // The price is raised from within this call, so the caller has to subscribe first. An id the
  // store does not know raises nothing, and no later answer follows.
  if (!didGetPrice.hasSubscribers() || !IsInitialized()) return;
  if (const sky::Product* p = bridge->controller()->WithID(product)) didGetPrice.Raise(product, p->localizedPriceString);
}

void IAPmanager::BuyConsumable(const std::string& product) {
  // "loading..." stays up exactly while the store works on the purchase; one that cannot
  // start says so instead of waiting for an answer that never comes.
  AlertIfLive(BuyProductID(product) ? kLoading : kStoreNotReady);
}

// True means that InitiatePurchase was called and did not throw, not that anything was bought. A
// missing connection, an unknown or unavailable product and a standard exception all give false,
// which BuyConsumable turns into kStoreNotReady.
bool IAPmanager::BuyProductID(const std::string& productId) {
  try {
    if (!IsInitialized()) {
      Log::Info("BuyProductID FAIL. Not initialized.");
      return false;
    }
    sky::StoreController& store = *bridge->controller();
    const sky::Product* product = store.WithID(productId);
    if (product && product->availableToPurchase) {
      Log::Info("Purchasing product asychronously: '" + product->id + "'");
      store.InitiatePurchase(*product);
      return true;
    }
    Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  } catch (const std::exception& e) {
    Log::Info(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
  }
  return false;
}

sky::PurchaseProcessingResult IAPmanager::ProcessPurchase(const sky::Product& product) {
  Log::Info("product recieved " + product.id);
  nativeAPImanager::WithdrawAlert(kLoading);  // the purchase has ended: its reward shows
  if (didCompletePurchase.hasSubscribers()) {
    Log::Info("sending out IAP: " + product.id);
    // The event goes out before Complete is returned, because Complete tells the store that the
    // purchase is settled.
    didCompletePurchase.Raise(product.id);
    return sky::PurchaseProcessingResult::Complete;
  }
  // Nobody can grant the coins now: the store keeps the purchase until a subscriber takes it.
  Log::Info("no methods subbed to purchasing delegate");
  bridge->KeepPending(product.id);
  return sky::PurchaseProcessingResult::Pending;
}

void IAPmanager::DeliverPending() {
  sky::StoreController& store = *bridge->controller();
  // Taking the whole list first keeps the loop steady: a purchase kept while a handler runs goes
  // into the emptied list and waits for a later Update.
  for (const std::string& id : bridge->TakePending()) {
    Log::Info("sending out IAP: " + id);
    didCompletePurchase.Raise(id);
    // These purchases were answered Pending, so each one has to be confirmed, and that happens
    // after its event. With goldpack1 and goldpack2 waiting, goldpack1 is raised and confirmed
    // before goldpack2 is raised.
    if (const sky::Product* p = store.WithID(id)) store.ConfirmPendingPurchase(*p);
  }
}

void IAPmanager::OnPurchaseFailed(const sky::Product& product, sky::PurchaseFailureReason reason) {
  const std::string why = sky::ReasonName(reason);
  Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId + "', PurchaseFailureReason: " + why);
  nativeAPImanager::WithdrawAlert(kLoading);
  // The player knows the pack by its name ("200 coins"), never by the store's id for it.
  const CoinPack* pack = FindCoinPack(product.id);
  // A product missing from the pack table is shown by its store id, so the message still names
  // something.
  const std::string shown = pack ? pack->name : product.storeSpecificId;
  nativeAPImanager::AndroidAlertViewer("Purchase of product: '" + shown + "', Failed: " + why);
}

void IAPmanager::OnDeferred(const sky::Product& product) {
  Log::Info("Purchase deferred: " + product.id);
  nativeAPImanager::WithdrawAlert(kLoading);
  nativeAPImanager::AndroidAlertViewer(
      "Apple's Ask to buy feature has deferred this purchase. Please check with your 'family circle' organizer");
}

void IAPmanager::RestorePurchases() {
  if (!IsInitialized()) {
    Log::Info("RestorePurchases FAIL. Not initialized.");
    AlertIfLive(kStoreNotReady);
    return;
  }
  // Shown before the platform is known, so both branches below must take it down: the iPhone one
  // in its callback, the other at once.
  AlertIfLive(kRestoring);
  if (sky::Services::platform() == sky::RuntimePlatform::IPhonePlayer) {
    Log::Info("RestorePurchases started ...");
    // The callback captures nothing, so it can still run after this manager has gone with its
    // scene.
    bridge->extensions()->GetAppleExtensions().RestoreTransactions([](bool result) {
      Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                ". If no further messages, no purchases available to restore.");
      nativeAPImanager::WithdrawAlert(kRestoring);
    });
    return;
  }
  Log::Info(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
            sky::PlatformName(sky::Services::platform()));
  nativeAPImanager::WithdrawAlert(kRestoring);
  AlertIfLive("restored.");
}

// A filled pendingPurchases next to a didCompletePurchase count of 0 means that paid packs are
// waiting for a subscriber.
void IAPmanager::WriteState(sky::StateWriter& out) const {
  out.Field("initialized", IsInitialized());
  out.Field("didCompletePurchase", didCompletePurchase.count());
  out.Field("didGetPrice", didGetPrice.count());
  out.Field("didReadyStore", didReadyStore.count());
  out.Field("pendingPurchases", bridge->pending());
}
