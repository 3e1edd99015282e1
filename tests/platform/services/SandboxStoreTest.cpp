/*
 * Drives the sandbox store through starts, purchases and a restore, and checks what its listener
 * hears and what the store keeps. Answers to these arrive frames later, so a test runs the clock
 * for kAnswerDelay before it looks. A purchase goes from InitiatePurchase to Confirm or Cancel and
 * then to the listener, whose reply to a paid one decides between consumed and pending. Paid
 * purchases left pending are also named in Prefs, from where the store of the next launch delivers
 * them again.
 */
#include "platform/services/SandboxStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ServicesFixture.h"
#include "platform/services/StoreListener.h"
#include "platform/storage/Prefs.h"

using namespace sky;

namespace {

// Writes down every answer, as "ready", "initFailed PurchasingUnavailable", "process goldpack1",
// "failed bm_2 UserCancelled", "deferred goldpack1".
struct Recorder : StoreListener {
  std::vector<std::string> heard;
  // The reply to the next ProcessPurchase: Complete has the product consumed at once, Pending
  // keeps it until ConfirmPendingPurchase.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  void OnInitialized(StoreController&, StoreExtensions&) override { heard.push_back("ready"); }
  void OnInitializeFailed(InitializationFailureReason r) override {
    heard.push_back(std::string("initFailed ") + ReasonName(r));
  }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    heard.push_back("process " + p.id);
    return answer;
  }
  // Writes the store's own id where ProcessPurchase writes the game's, so under the default
  // Android options a failed goldpack1 reads bm_1.
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
    heard.push_back("failed " + p.storeSpecificId + " " + ReasonName(r));
  }
};

const std::vector<ProductDefinition> kPacks = {
    {"goldpack1", ProductType::Consumable, {{"AppleAppStore", "apple_1"}, {"GooglePlay", "bm_1"}}},
    {"goldpack2", ProductType::Consumable, {{"AppleAppStore", "apple_2"}, {"GooglePlay", "bm_2"}}},
};

class SandboxStoreTest : public ServicesTest {
 protected:
  // Stands for one launch: new services, then a start that has had time to be answered. The
  // listener belongs to the test, so its record runs on from one call to the next unless it is
  // cleared.
  SandboxStore& Ready(SandboxOptions o = {}) {
    Configure(o);
    // Taken after Configure, because that sets up new services; a reference from an earlier Ready
    // belongs to the earlier launch.
    SandboxStore& store = Services::sandboxStore();
    store.Initialize(listener, kPacks);
    Seconds(SandboxStore::kAnswerDelay);
    return store;
  }
  // The id must be one of kPacks: WithID gives null for an unknown one, and the result is
  // dereferenced here.
  void Buy(SandboxStore& store, const char* id, bool confirm = true) {
    store.InitiatePurchase(*store.WithID(id));
    confirm ? store.Confirm() : store.Cancel();
    Seconds(SandboxStore::kAnswerDelay);
  }
  Recorder listener;
};

TEST_F(SandboxStoreTest, StartsLaterWithItsPricesAndTheStoreIdsOfThePlatform) {
  SandboxStore& store = Services::sandboxStore();
  store.Initialize(listener, kPacks);
  EXPECT_TRUE(listener.heard.empty()) << "the answer comes later, never inside the call";
  Seconds(SandboxStore::kAnswerDelay);
  ASSERT_EQ(listener.heard, std::vector<std::string>{"ready"});
  EXPECT_EQ(store.WithID("goldpack2")->storeSpecificId, "bm_2");
  EXPECT_EQ(store.WithID("goldpack2")->localizedPriceString, "$2.99");
  EXPECT_EQ(store.WithID("goldpack9"), nullptr);

  store.Initialize(listener, kPacks);  // once started, a second start answers nothing
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(listener.heard.size(), 1u);

  // New services can start again with the same listener, and on iPhone the AppleAppStore id is
  // picked instead of the GooglePlay one.
  EXPECT_EQ(Ready({RuntimePlatform::IPhonePlayer}).WithID("goldpack1")->storeSpecificId, "apple_1");
}

TEST_F(SandboxStoreTest, AFailedStartCanBeTriedAgain) {
  SandboxOptions o;
  o.storeInitSucceeds = false;
  SandboxStore& store = Ready(o);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"initFailed PurchasingUnavailable"});
  EXPECT_FALSE(store.initialized());
  store.Initialize(listener, kPacks);
  Seconds(SandboxStore::kAnswerDelay);
  // The options still make the start fail, so the second entry is expected to be another failure.
  // What counts is that a retry is answered, unlike a second start after a successful one.
  EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(SandboxStoreTest, AConfirmedPurchaseIsAnsweredAsTheStoreOptionSays) {
  const struct {
    SandboxOptions::Store store;
    const char* heard;
    size_t consumed;
  } cases[] = {
      {SandboxOptions::Store::Success, "process goldpack1", 1},
      {SandboxOptions::Store::Failed, "failed bm_1 PaymentDeclined", 0},
      {SandboxOptions::Store::Cancel, "failed bm_1 UserCancelled", 0},
      {SandboxOptions::Store::Deferred, "deferred goldpack1", 0},
  };
  for (const auto& c : cases) {
    listener.heard.clear();
    SandboxOptions o;
    o.store = c.store;
    // Each case is a new launch on the same data folder. consumed() begins empty again, and no
    // case leaves an unfinished purchase that would be delivered in the next one.
    SandboxStore& store = Ready(o);
    // A deferral is told through this callback, not through StoreListener, and consumes nothing.
    store.RegisterForDeferredPurchases([&](const Product& p) { listener.heard.push_back("deferred " + p.id); });
    store.InitiatePurchase(*store.WithID("goldpack1"));
    ASSERT_TRUE(store.confirmation());
    EXPECT_EQ(store.confirmation()->id, "goldpack1");
    store.Confirm();
    EXPECT_FALSE(store.confirmation());
    EXPECT_EQ(listener.heard.back(), "ready") << "nothing is answered inside the player's press";
    Seconds(SandboxStore::kAnswerDelay);
    EXPECT_EQ(listener.heard.back(), c.heard);
    EXPECT_EQ(store.consumed().size(), c.consumed) << c.heard;
  }
}

TEST_F(SandboxStoreTest, CancellingTheConfirmationFailsThePurchaseAsCancelledByThePlayer) {
  SandboxStore& store = Ready();
  // The store option is Success here, so the failure comes from Cancel alone.
  Buy(store, "goldpack2", false);
  EXPECT_EQ(listener.heard.back(), "failed bm_2 UserCancelled");
  EXPECT_TRUE(store.consumed().empty());
}

TEST_F(SandboxStoreTest, APendingPurchaseIsKeptUntilConfirmedAndBlocksBuyingItAgain) {
  SandboxStore& store = Ready();
  listener.answer = PurchaseProcessingResult::Pending;
  Buy(store, "goldpack1");
  EXPECT_EQ(store.pending(), std::vector<std::string>{"goldpack1"});
  EXPECT_TRUE(store.consumed().empty());

  store.InitiatePurchase(*store.WithID("goldpack1"));
  EXPECT_FALSE(store.confirmation()) << "no second payment for a purchase not yet granted";
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(listener.heard.back(), "failed bm_1 ExistingPurchasePending");

  // This needs no frames: the product moves from pending to consumed inside the call.
  store.ConfirmPendingPurchase(*store.WithID("goldpack1"));
  EXPECT_TRUE(store.pending().empty());
  EXPECT_EQ(store.consumed(), std::vector<std::string>{"goldpack1"});
}

TEST_F(SandboxStoreTest, APaidPurchaseNotFinishedIsDeliveredAgainAtEveryStartUntilItIs) {
  SandboxStore& first = Ready();
  listener.answer = PurchaseProcessingResult::Pending;  // a game that has not finished it yet
  Buy(first, "goldpack2");
  Buy(first, "goldpack1");
  // The list keeps the order of buying, not that of kPacks, and the next launch delivers in that
  // same order.
  EXPECT_EQ(Prefs::GetString(SandboxStore::kUnfinishedKey), "goldpack2,goldpack1");

  // The next launch: the store starts, then both come again; the game finishes them now.
  listener.heard.clear();
  listener.answer = PurchaseProcessingResult::Complete;
  SandboxStore& second = Ready();
  // Ready waits long enough for the start to be answered; this second delay gives the deliveries
  // that follow it time to arrive.
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready", "process goldpack2", "process goldpack1"}));
  EXPECT_EQ(second.consumed(), (std::vector<std::string>{"goldpack2", "goldpack1"}));
  // Finishing the last purchase removes the key instead of leaving an empty list behind.
  EXPECT_FALSE(Prefs::HasKey(SandboxStore::kUnfinishedKey));

  // Finished purchases, and declined ones, never come again.
  Buy(second, "goldpack1");
  listener.heard.clear();
  SandboxStore& third = Ready({.store = SandboxOptions::Store::Failed});
  Buy(third, "goldpack2");
  // Buy has already waited for its own answer; the extra delay would let a wrongly repeated
  // delivery show up in the record.
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready", "failed bm_2 PaymentDeclined"}));
  EXPECT_FALSE(Prefs::HasKey(SandboxStore::kUnfinishedKey));
}

TEST_F(SandboxStoreTest, RestoringSucceedsLaterWithNothingToRestore) {
  SandboxStore& store = Ready({RuntimePlatform::IPhonePlayer});
  int answers = 0;
  // A success adds 1 and a failure 100, so the final 1 means exactly one successful answer: two
  // successes would give 2, a single failure 100.
  store.RestoreTransactions([&](bool ok) { answers += ok ? 1 : 100; });
  EXPECT_EQ(answers, 0);
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(answers, 1);
}

}  // namespace
