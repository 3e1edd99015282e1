/*
 * Passes the store's answers to the live IAPmanager. With none live, it keeps what the next one
 * needs: the connection in static pointers, a delivered purchase by its product id.
 */
#include "services/StoreBridge.h"

#include "platform/core/Log.h"
#include "services/IAPmanager.h"

StoreBridge& StoreBridge::Get() {
  static StoreBridge bridge;
  return bridge;
}

void StoreBridge::OnInitialized(sky::StoreController& controller, sky::StoreExtensions& extensions) {
  if (IAPmanager::instance) {
    IAPmanager::instance->OnInitialized(controller, extensions);
    return;
  }
  // The scene went while the store started: keep the connection for the next manager.
  IAPmanager::m_StoreController = &controller;
  // Only addresses are kept, so both objects must outlive this call.
  IAPmanager::m_StoreExtensionProvider = &extensions;
  sky::Log::Info("OnInitialized: PASS");
}

void StoreBridge::OnInitializeFailed(sky::InitializationFailureReason reason) {
  if (IAPmanager::instance)
    IAPmanager::instance->OnInitializeFailed(reason);
  else
    sky::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + sky::ReasonName(reason));
}

sky::PurchaseProcessingResult StoreBridge::ProcessPurchase(const sky::Product& product) {
  if (IAPmanager::instance) return IAPmanager::instance->ProcessPurchase(product);
  // Nobody has granted the product yet, so the answer must not report it as finished.
  IAPmanager::KeepPending(product.id);
  return sky::PurchaseProcessingResult::Pending;
}

void StoreBridge::OnPurchaseFailed(const sky::Product& product, sky::PurchaseFailureReason reason) {
  // A failed purchase leaves nothing to hand out later, so without a manager it is dropped.
  if (IAPmanager::instance) IAPmanager::instance->OnPurchaseFailed(product, reason);
}
