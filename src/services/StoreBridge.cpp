/*
 * Passes the purchasing service's answers to the live IAPmanager; with none alive, it keeps a new
 * connection or a delivered purchase for the next one. Every read or change of that kept state
 * runs ForgetStale first, so nothing from an earlier set of services is handed out.
 */
#include "services/StoreBridge.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "services/IAPmanager.h"

StoreBridge& StoreBridge::Get() {
  static StoreBridge bridge;
  return bridge;
}

void StoreBridge::ForgetStale() {
  // The writers must come through here before they store anything. Otherwise the next read would
  // notice the new generation and clear what had just been kept.
  if (generation_ == sky::Services::generation()) return;
  generation_ = sky::Services::generation();
  controller_ = nullptr;
  extensions_ = nullptr;
  pending_.clear();
}

sky::StoreController* StoreBridge::controller() {
  ForgetStale();
  return controller_;
}

sky::StoreExtensions* StoreBridge::extensions() {
  ForgetStale();
  return extensions_;
}

void StoreBridge::Connect(sky::StoreController& controller, sky::StoreExtensions& extensions) {
  ForgetStale();
  controller_ = &controller;
  extensions_ = &extensions;
}

// The reference is to the live list, which KeepPending and TakePending change; loop over the
// result of TakePending instead.
const std::vector<std::string>& StoreBridge::pending() {
  ForgetStale();
  return pending_;
}

void StoreBridge::KeepPending(const std::string& product) {
  ForgetStale();
  pending_.push_back(product);
}

std::vector<std::string> StoreBridge::TakePending() {
  ForgetStale();
  std::vector<std::string> waiting;
  waiting.swap(pending_);
  return waiting;
}

void StoreBridge::OnInitialized(sky::StoreController& controller, sky::StoreExtensions& extensions) {
  if (IAPmanager::instance) {
    IAPmanager::instance->OnInitialized(controller, extensions);
    return;
  }
  // The scene went while the store started: keep the connection for the next manager.
  Connect(controller, extensions);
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
  // The game id is kept because DeliverPending later uses it both for the event and to find the
  // product to confirm.
  KeepPending(product.id);
  return sky::PurchaseProcessingResult::Pending;
}

void StoreBridge::OnPurchaseFailed(const sky::Product& product, sky::PurchaseFailureReason reason) {
  if (IAPmanager::instance) IAPmanager::instance->OnPurchaseFailed(product, reason);
}
