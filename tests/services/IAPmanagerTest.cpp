#include "services/IAPmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxStore.h"
#include "platform/services/ServicesFixture.h"
#include "services/StoreBridge.h"
#include "services/nativeAPImanager.h"

using namespace sky;

namespace {

class IAPmanagerTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    scene().CreateObject("NativeApiManager").AddComponent<nativeAPImanager>();
  }
  IAPmanager& Manager() {
    GameObject& o = scene().CreateObject("IAPmanager");
    // Follows the newest manager's object, so a test can destroy it to end the scene; the Ref is
    // empty before the first manager and after destruction.
    store_ = o;
    return o.AddComponent<IAPmanager>();
  }
  // A manager whose store has answered ready.
  IAPmanager& Ready() {
    IAPmanager& m = Manager();
    // Creating the manager is enough to start the connection; only the answer has to be waited
    // for.
    Seconds(SandboxStore::kAnswerDelay);
    return m;
  }
  // The player buys `id` and confirms it in the store's dialog; the answer arrives.
  void BuyAndConfirm(IAPmanager& m, const std::string& id) {
    m.BuyConsumable(id);
    // The confirmation exists only after a buy that a ready store accepted, so m must come from
    // Ready or have waited as long.
    Services::sandboxStore().Confirm();
    Seconds(SandboxStore::kAnswerDelay);
  }
  std::vector<std::string> Alerts() {
    std::vector<std::string> seen;
    SandboxPlugin& plugin = Services::sandboxPlugin();
    // Reading empties the queue: each text is stored before its alert is dismissed, and a second
    // call returns only alerts raised since.
    for (; plugin.hasAlert(); plugin.DismissAlert()) seen.push_back(plugin.currentAlert());
    return seen;
  }
  Ref<GameObject> store_;
};

TEST_F(IAPmanagerTest, TheStoreIsReadyOncePerProcessAndPricesComeOnlyOnceItIs) {
  IAPmanager& m = Manager();
  int ready = 0;
  std::vector<std::string> prices;
  m.didReadyStore.Add([&] { ++ready; });
  m.didGetPrice.Add([&](std::string id, std::string price) { prices.push_back(id + " " + price); });
  // One frame is shorter than the answer delay, so the first price request meets a store that is
  // still connecting.
  Frames(1);
  m.RequestPrice("goldpack1");
  EXPECT_TRUE(prices.empty()) << "not ready yet";
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(Log::Last(), "OnInitialized: PASS");
  EXPECT_EQ(ready, 1);
  // Four requests give three prices: the store does not know goldpack9, and no price event is
  // raised for it.
  for (const char* id : {"goldpack1", "goldpack2", "goldpack3", "goldpack9"}) m.RequestPrice(id);
  EXPECT_EQ(prices, (std::vector<std::string>{"goldpack1 $0.99", "goldpack2 $2.99", "goldpack3 $4.99"}));

  // Asking again on a connected store must not raise ready a second time, or subscribers would run
  // their set-up twice.
  m.InitializePurchasing();
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(ready, 1);

  // The next scene's manager finds the connection made and raises no second ready.
  Component::Destroy(*store_);
  Frames(1);
  IAPmanager& next = Manager();
  // Adds to the same counter as the first manager's subscriber, so a second ready would show as 2.
  next.didReadyStore.Add([&] { ++ready; });
  Seconds(1);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(IAPmanager::instance.get(), &next);
}

TEST_F(IAPmanagerTest, ADeliveredPurchaseIsHandedToEverySubscriberAndCompleted) {
  IAPmanager& m = Ready();
  std::vector<std::string> granted;
  m.didCompletePurchase.Add([&](std::string id) { granted.push_back(id); });
  m.BuyConsumable("goldpack2");
  EXPECT_EQ(Services::sandboxPlugin().currentAlert(), "loading...");
  ASSERT_TRUE(Services::sandboxStore().confirmation());
  Services::sandboxStore().Confirm();
  Frames(1);
  EXPECT_EQ(Services::sandboxPlugin().currentAlert(), "loading...") << "up while the store works";
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(granted, std::vector<std::string>{"goldpack2"});
  EXPECT_TRUE(Alerts().empty()) << "gone with the delivery: nothing hides the reward";
  EXPECT_EQ(Services::sandboxStore().consumed(), std::vector<std::string>{"goldpack2"});
}

TEST_F(IAPmanagerTest, APurchaseNobodyCanGrantStaysPendingUntilASubscriberTakesIt) {
  IAPmanager& m = Ready();
  BuyAndConfirm(m, "goldpack3");
  EXPECT_EQ(Log::Last(), "no methods subbed to purchasing delegate");
  EXPECT_TRUE(Services::sandboxStore().consumed().empty()) << "the paid pack must not be consumed without its coins";
  EXPECT_EQ(m.pendingPurchases(), std::vector<std::string>{"goldpack3"});

  std::vector<std::string> granted;
  m.didCompletePurchase.Add([&](std::string id) { granted.push_back(id); });
  Frames(1);
  EXPECT_EQ(granted, std::vector<std::string>{"goldpack3"});
  EXPECT_EQ(Services::sandboxStore().consumed(), std::vector<std::string>{"goldpack3"});
  EXPECT_TRUE(m.pendingPurchases().empty());
  Frames(2);
  EXPECT_EQ(granted.size(), 1u);
}

TEST_F(IAPmanagerTest, APurchaseAnsweredWhileTheSceneIsGoneReachesTheNextScenesSubscriber) {
  IAPmanager& m = Ready();
  m.BuyConsumable("goldpack1");
  // The player has paid by this point, but the answer arrives with no manager in the scene, so the
  // purchase can only be kept.
  Services::sandboxStore().Confirm();
  Component::Destroy(*store_);  // the scene reloads before the store answers
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_TRUE(Services::sandboxStore().consumed().empty());

  IAPmanager& next = Manager();
  std::vector<std::string> granted;
  next.didCompletePurchase.Add([&](std::string id) { granted.push_back(id); });
  Frames(2);
  EXPECT_EQ(granted, std::vector<std::string>{"goldpack1"});
  EXPECT_EQ(Services::sandboxStore().consumed(), std::vector<std::string>{"goldpack1"});
}

TEST_F(IAPmanagerTest, AManagerHandedABridgeOfItsOwnKeepsItsConnectionAndPurchasesThere) {
  StoreBridge own;
  IAPmanager& m = Manager();
  m.bridge = &own;
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_NE(own.controller(), nullptr) << "the service answered the bridge it was handed";
  EXPECT_EQ(StoreBridge::Get().controller(), nullptr) << "the process's bridge was never asked";
  BuyAndConfirm(m, "goldpack2");
  EXPECT_EQ(own.pending(), std::vector<std::string>{"goldpack2"});
  EXPECT_TRUE(StoreBridge::Get().pending().empty());
}

TEST_F(IAPmanagerTest, FailedAndDeferredPurchasesTellThePlayerAndGrantNothing) {
  const struct {
    SandboxOptions::Store store;
    const char* alert;
  } cases[] = {
      {SandboxOptions::Store::Failed, "Purchase of product: '200 coins', Failed: PaymentDeclined"},
      {SandboxOptions::Store::Cancel, "Purchase of product: '200 coins', Failed: UserCancelled"},
      {SandboxOptions::Store::Deferred,
       "Apple's Ask to buy feature has deferred this purchase. Please check with your 'family circle' organizer"},
  };
  for (const auto& c : cases) {
    SandboxOptions o;
    o.store = c.store;
    Configure(o);
    if (store_) Component::Destroy(*store_);
    Frames(1);
    IAPmanager& m = Ready();
    int granted = 0;
    m.didCompletePurchase.Add([&](std::string) { ++granted; });
    BuyAndConfirm(m, "goldpack1");
    EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert}) << "\"loading...\" goes with the answer";
    EXPECT_EQ(granted, 0);
  }
}

TEST_F(IAPmanagerTest, BuyingBeforeTheStoreIsReadyOrAnUnknownPackOnlyLogs) {
  IAPmanager& m = Manager();
  m.BuyConsumable("goldpack1");
  EXPECT_EQ(Log::Last(), "BuyProductID FAIL. Not initialized.");
  EXPECT_EQ(Alerts(), std::vector<std::string>{IAPmanager::kStoreNotReady}) << "never a \"loading...\" that stays";
  Seconds(SandboxStore::kAnswerDelay);
  m.BuyConsumable("goldpack7");
  EXPECT_EQ(Log::Last(),
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  EXPECT_FALSE(Services::sandboxStore().confirmation());
  EXPECT_EQ(Alerts(), std::vector<std::string>{IAPmanager::kStoreNotReady});
}

TEST_F(IAPmanagerTest, RestoringIsAnAppleStoreMatterAndNeedsAReadyStore) {
  IAPmanager& early = Manager();
  early.RestorePurchases();
  EXPECT_EQ(Log::Last(), "RestorePurchases FAIL. Not initialized.");
  EXPECT_EQ(Alerts(), std::vector<std::string>{IAPmanager::kStoreNotReady});

  Seconds(SandboxStore::kAnswerDelay);
  early.RestorePurchases();
  EXPECT_EQ(Log::Last(), "RestorePurchases FAIL. Not supported on this platform. Current = android");
  EXPECT_EQ(Alerts(), std::vector<std::string>{"restored."});

  Configure({RuntimePlatform::IPhonePlayer});
  Component::Destroy(*store_);
  Frames(1);
  IAPmanager& apple = Ready();
  apple.RestorePurchases();
  EXPECT_EQ(Services::sandboxPlugin().currentAlert(), "restoring...");
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(Log::Last(), "RestorePurchases continuing: True. If no further messages, no purchases available to restore.");
  EXPECT_TRUE(Alerts().empty()) << "the answer takes \"restoring...\" down";
}

}  // namespace
