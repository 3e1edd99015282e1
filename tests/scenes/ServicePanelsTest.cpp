/*
 * Checks the overlays for purchases, adverts, alerts and the leaderboard against the sandbox
 * services, without the game scene. The fixture puts one coin pack button into an otherwise bare
 * scene, has BuildServices add the rest and waits for the store to answer. A test then presses
 * buttons by name, runs a frame so that the overlays follow the state of the services, and reads
 * what they show. Answers from the services take a delay of their own, so a result is checked only
 * after that time has been run. Word wrapping is tested separately, on plain strings.
 */
#include "scenes/ServicePanels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/SandboxAdvertising.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/SandboxStore.h"
#include "platform/services/ServicesFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "scenes/SceneKit.h"
#include "scenes/ServicePanelKit.h"
#include "services/AdManager.h"
#include "services/IAPmanager.h"

using namespace sky;

namespace {

class ServicePanelsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The coin store's pack button, as the front end names it.
    GameObject& store = scene().CreateObject("coinStore");
    // Placed before BuildServices runs, so the button is already there under this name when the
    // services are set up.
    kit::AddButton(store, "BuyGoldpack2", "UI/goldpack_2.png", {0.5f, 0.5f}, {0, 0}, {200, 200});
    services = BuildServices(scene());
    Seconds(SandboxStore::kAnswerDelay);
  }
  void Click(const char* name) {
    GameObject* o = scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name << " is not on show";
    // Invoke reaches a button even when something lies over it; whether the purchase buttons are
    // covered is checked in a test of its own.
    o->GetComponent<Button>()->Invoke();
  }
  // The overlay's object is only the holder: what is switched on and off is its first child, the
  // panel. The name must exist, as nothing here checks for null.
  bool Shown(const char* overlay) { return scene().Find(overlay)->transform().GetChild(0)->gameObject().activeSelf(); }
  std::string TextOf(const char* name) { return scene().Find(name)->GetComponent<Text>()->text; }
  ServiceObjects services;
};

TEST_F(ServicePanelsTest, APackButtonOpensTheStoresConfirmationAndItsAnswerBuysOrCancels) {
  EXPECT_FALSE(Shown("purchaseOverlay"));
  std::vector<std::string> granted;
  // Keeps every grant in order, so a pack granted twice, or granted after a cancel, would show in
  // the list.
  services.store->didCompletePurchase.Add([&](std::string id) { granted.push_back(id); });
  Click("BuyGoldpack2");
  Frames(1);
  EXPECT_TRUE(Shown("purchaseOverlay"));
  EXPECT_EQ(TextOf("purchaseProduct"), "500 coins") << "the pack's name, never its product id";
  EXPECT_EQ(TextOf("purchasePrice"), "$2.99");
  Click("PurchaseConfirm");
  Frames(1);
  EXPECT_FALSE(Shown("purchaseOverlay"));
  // The overlay closes at once, but the grant arrives only with the store's answer.
  Seconds(SandboxStore::kAnswerDelay);
  EXPECT_EQ(granted, std::vector<std::string>{"goldpack2"});

  Click("BuyGoldpack2");
  Frames(1);
  Click("PurchaseCancel");
  Seconds(SandboxStore::kAnswerDelay);
  // Still the one grant from the confirmed purchase above.
  EXPECT_EQ(granted.size(), 1u);
  EXPECT_TRUE(Shown("alertOverlay")) << "the failure is told";
}

TEST_F(ServicePanelsTest, TheStoresConfirmationIsOverTheLoadingAlertItComesWith) {
  Click("BuyGoldpack2");
  Frames(1);
  ASSERT_TRUE(Shown("purchaseOverlay"));
  ASSERT_TRUE(Shown("alertOverlay")) << "the pack button's \"loading...\"";
  ASSERT_NE(UISystem::current(), nullptr);
  for (const char* name : {"PurchaseConfirm", "PurchaseCancel"}) {
    const GameObject& control = *scene().Find(name);
    // Both overlays are on show together, so the one on top decides who gets the press. Asking for
    // the button at the control's own centre shows that a player's tap there would reach it and
    // not the alert.
    const std::optional<Vec2> at = UISystem::current()->ScreenCenterOf(control);
    ASSERT_TRUE(at) << name;
    EXPECT_EQ(UISystem::current()->ButtonAt(*at), control.GetComponent<Button>()) << name << " is covered";
  }
}

TEST_F(ServicePanelsTest, TheAdvertCountsDownOverEverythingAndSkipEndsIt) {
  Services::advertising().Initialize("1", false);
  // An advert must be ready before PlayVideoAd is called, and that takes this long after
  // Initialize.
  Seconds(SandboxAdvertising::kReadyDelay);
  services.adverts->PlayVideoAd(nullptr);
  Frames(1);
  EXPECT_TRUE(Shown("advertOverlay"));
  EXPECT_EQ(TextOf("advertCountdown"), "Reward in 5");
  Seconds(2);
  EXPECT_EQ(TextOf("advertCountdown"), "Reward in 3");
  Click("AdSkip");
  Frames(2);
  EXPECT_FALSE(Shown("advertOverlay"));
  // Skipped with about three seconds left, so no reward is given.
  EXPECT_FALSE(services.adverts->gotReward());
}

TEST_F(ServicePanelsTest, AlertsShowWrappedOneAtATimeAndTheLeaderboardListsTheBest) {
  // Both alerts are raised before a frame runs, so the second has to wait for the first. The
  // expected lines show the wrapping: "feature has deferred" fills 20 characters, and adding
  // "this" would make 25, which is too long for a line.
  Services::plugin().CallStatic("com.quokka.simpleplugin.Alerts", "ShowAlert",
                                {"ctx", "Apple's Ask to buy feature has deferred this purchase."});
  Services::plugin().CallStatic("com.quokka.simpleplugin.Alerts", "ShowAlert", {"ctx", "restored."});
  Frames(1);
  EXPECT_EQ(TextOf("alertLine0"), "Apple's Ask to buy");
  EXPECT_EQ(TextOf("alertLine1"), "feature has deferred");
  EXPECT_EQ(TextOf("alertLine2"), "this purchase.");
  Click("AlertOk");
  Frames(1);
  EXPECT_EQ(TextOf("alertLine0"), "restored.");
  // The short alert must also clear the lines that the longer one before it had filled.
  EXPECT_EQ(TextOf("alertLine1"), "");
  Click("AlertOk");
  Frames(1);
  EXPECT_FALSE(Shown("alertOverlay"));

  Seconds(SandboxSocial::kAnswerDelay);  // signed in by the native services' start
  // Reported out of order: sorted they are 900, 310, 40, so 40 lands in the third row and the
  // fourth stays empty.
  for (int score : {40, 900, 310}) Services::social().ReportScore(score, "board", nullptr);
  Services::social().ShowLeaderboardUI();
  Frames(1);
  EXPECT_EQ(TextOf("leaderboardRow0"), "1.   900");
  EXPECT_EQ(TextOf("leaderboardRow2"), "3.   40");
  EXPECT_EQ(TextOf("leaderboardRow3"), "");
  Click("LeaderboardClose");
  Frames(1);
  EXPECT_FALSE(Shown("leaderboardOverlay"));
}

// With a width of 8, "one two" takes 7 and "three" no longer fits. "abcdefghijkl" is cut after 8
// letters, and its rest, "ijkl", shares a line with "x". A word of exactly 8 stays whole, and
// extra spaces leave no empty lines.
TEST(ServicePanelKitTest, WrapBreaksBetweenWordsAndCutsOnlyWordsTooLongForALine) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one two three", {"one two", "three"}},
      {"  spaced   out  ", {"spaced", "out"}},
      {"abcdefghijkl x", {"abcdefgh", "ijkl x"}},
      {"exactly8 fits", {"exactly8", "fits"}},
  };
  for (const auto& c : cases) EXPECT_EQ(servicekit::Wrap(c.text, 8), c.lines) << c.text;
}

}  // namespace
