/*
 * Plays a store whose answers to requests are queued on Deliveries instead of given inside the
 * asking call. Initialize keeps the listener and builds the products; InitiatePurchase parks one
 * product in confirmation_, and Confirm or Cancel takes it out and queues the outcome. A paid
 * purchase enters the saved list before its answer is queued and leaves it through Finished,
 * called by Deliver or ConfirmPendingPurchase. A successful initialisation reads that list back
 * and delivers what is left in it.
 */
#include "platform/services/SandboxStore.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/Deliveries.h"
#include "platform/services/StoreListener.h"
#include "platform/storage/Prefs.h"

namespace sky {
namespace {
// The sandbox's price list, by declaration order; products past its end cost the last price.
const char* const kPrices[] = {"$0.99", "$2.99", "$4.99", "$9.99"};
}  // namespace

SandboxStore::SandboxStore(const SandboxOptions& options, Deliveries& deliveries)
    : options_(options), deliveries_(deliveries) {}

const char* SandboxStore::storeName() const {
  switch (options_.platform) {
    case RuntimePlatform::IPhonePlayer: return "AppleAppStore";
    case RuntimePlatform::Amazon: return "AmazonApps";
    default: return "GooglePlay";
  }
}

// Ignored while an answer is due and after a success. A failure clears only initializing_, so a
// later call tries again.
void SandboxStore::Initialize(StoreListener& listener, const std::vector<ProductDefinition>& definitions) {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  listener_ = &listener;
  std::vector<Product> known;
  for (size_t i = 0; i < definitions.size(); ++i) {
    Product p;
    p.id = definitions[i].id;
    p.storeSpecificId = definitions[i].id;
    // An id listed for this store replaces the game id set above; without one the game id stays.
    for (const auto& [store, id] : definitions[i].storeIds)
      if (store == storeName()) p.storeSpecificId = id;
    // The index is clamped to the last price: a fifth product (i = 4) gets min(4, 3) = 3, "$9.99".
    p.localizedPriceString = kPrices[std::min(i, std::size(kPrices) - 1)];
    known.push_back(std::move(p));
  }
  deliveries_.After(kAnswerDelay, [this, known = std::move(known)] {
    initializing_ = false;
    if (!options_.storeInitSucceeds) {
      listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
      return;
    }
    // Set before OnInitialized, so the listener can already look up and buy products inside that
    // call. In the loop after it, a saved id that matches no product is skipped and stays saved.
    products_ = known;
    initialized_ = true;
    listener_->OnInitialized(*this, *this);
    // What was paid for and never finished (the game was closed or killed on the way).
    for (const std::string& id : Unfinished())
      if (const Product* product = WithID(id)) deliveries_.After(kAnswerDelay, [this, p = *product] { Deliver(p); });
  });
}

// The pointer leads into products_, which is filled once, by the successful initialisation, and
// not changed afterwards.
const Product* SandboxStore::WithID(std::string_view id) const {
  auto it = std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.id == id; });
  return it == products_.end() ? nullptr : &*it;
}

bool SandboxStore::IsPending(const std::string& id) const {
  return std::find(pending_.begin(), pending_.end(), id) != pending_.end();
}

void SandboxStore::InitiatePurchase(const Product& product) {
  if (!listener_) return;
  // One confirmation at a time: a request for any product fails while one is open, and the open
  // one stays as it is.
  if (confirmation_ || IsPending(product.id)) {
    deliveries_.After(kAnswerDelay, [this, product] {
      listener_->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
    });
    return;
  }
  confirmation_ = product;
}

void SandboxStore::Confirm() {
  if (!confirmation_) return;
  Product product = *confirmation_;
  confirmation_.reset();
  // Saved before the answer is queued, so a game closed during the delay still finds the purchase
  // at its next start. With "a" saved, buying b gives "a,b".
  if (options_.store == SandboxOptions::Store::Success) {  // paid: kept until finished
    std::string list = Prefs::GetString(kUnfinishedKey);
    Prefs::SetString(kUnfinishedKey, list.empty() ? product.id : list + "," + product.id);
  }
  deliveries_.After(kAnswerDelay, [this, product] { Answer(product); });
}

void SandboxStore::Cancel() {
  if (!confirmation_) return;
  Product product = *confirmation_;
  confirmation_.reset();
  deliveries_.After(kAnswerDelay, [this, product] {
    listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
  });
}

void SandboxStore::Answer(const Product& product) {
  switch (options_.store) {
    case SandboxOptions::Store::Success: Deliver(product); return;
    case SandboxOptions::Store::Failed:
      listener_->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
      return;
    case SandboxOptions::Store::Deferred:
      if (onDeferred_) onDeferred_(product);
      return;
    case SandboxOptions::Store::Cancel:
      listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
      return;
  }
}

void SandboxStore::Deliver(const Product& product) {
  // What the game saves on delivery (the pack's coins) and the purchase's end, in one go.
  Prefs::SaveTogether([&] {
    // A Pending answer leaves the id in the saved list too: pending_ lives only in memory, so
    // after a restart the saved id is what brings the purchase back.
    if (listener_->ProcessPurchase(product) != PurchaseProcessingResult::Complete) {
      pending_.push_back(product.id);
      return;
    }
    consumed_.push_back(product.id);
    Finished(product.id);
  });
}

void SandboxStore::ConfirmPendingPurchase(const Product& product) {
  auto it = std::find(pending_.begin(), pending_.end(), product.id);
  // An id that is not pending changes nothing, so a repeated confirmation is not counted as
  // consumed twice.
  if (it == pending_.end()) return;
  pending_.erase(it);
  consumed_.push_back(product.id);
  Finished(product.id);
}

std::vector<std::string> SandboxStore::Unfinished() {
  std::vector<std::string> ids;
  const std::string list = Prefs::GetString(kUnfinishedKey);
  for (size_t start = 0; start < list.size();) {
    // Without a further comma the end of the list closes the last id. Empty pieces are dropped:
    // "a,,b" gives a and b.
    const size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) ids.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

void SandboxStore::Finished(const std::string& id) {
  std::vector<std::string> ids = Unfinished();
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return;
  // Removes one entry, the oldest, so a product paid for twice must be finished twice: finishing a
  // in "a,b,a" leaves "b,a".
  ids.erase(it);
  std::string list;
  for (const std::string& left : ids) list += (list.empty() ? "" : ",") + left;
  if (list.empty()) Prefs::DeleteKey(kUnfinishedKey);
  else Prefs::SetString(kUnfinishedKey, list);
}

void SandboxStore::RegisterForDeferredPurchases(std::function<void(const Product&)> onDeferred) {
  onDeferred_ = std::move(onDeferred);
}

void SandboxStore::RestoreTransactions(std::function<void(bool)> done) {
  // Consumable packs leave nothing to restore: the restore itself succeeds.
  deliveries_.After(kAnswerDelay, [done = std::move(done)] { done(true); });
}

}  // namespace sky
