// The menu's side of the coin store, the rewarded video and the privacy page, against
// stand-in services that record what the menu asks of them.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "menus/MenuManager.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {

// Each service the menu uses is a lambda that either records the call or hands the menu's handler
// to one of the events below. A test plays the store or the advert by raising an event, and sees
// from count() whether the menu is still subscribed.
class MenuManagerServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base goes first, since the scene used right after it belongs to the engine fixture.
    EngineTest::SetUp();
    scene().Batch([&] {
      mm = &scene().CreateObject("menuManager").AddComponent<MenuManager>();
      mm->mainMenuGroup = scene().CreateObject("main").AddComponent<CanvasGroup>();
      auto text = [&](const char* name) { return Ref<Text>(scene().CreateObject(name).AddComponent<Text>("")); };
      mm->coinsText = text("coinsText");
      mm->coinsTextIAP = text("coinsTextIAP");
      mm->gp1price = text("gp1");
      mm->gp2price = text("gp2");
      mm->gp3price = text("gp3");
      // One object carries the transform, the text and the group of the floating reward, so the
      // three references must point to the same object.
      GameObject& fct = scene().CreateObject("fct");
      mm->fctTextTransform = fct.AddComponent<RectTransform>();
      mm->fctText = fct.AddComponent<Text>("");
      mm->fctTextGroup = fct.AddComponent<CanvasGroup>();
      MenuServices& s = mm->services;
      s.sendEvent = [this](const std::string& e) { events.push_back(e); };
      // A copy of the function just set, so it must come after that line. Timed and plain events
      // land in the same list.
      s.sendTimedEvent = s.sendEvent;
      s.requestPrice = [this](const std::string& p) { asked.push_back(p); };
      // Add returns the token that the remove functions below get back. Without passing it on, the
      // menu could not end its own subscription.
      s.addPriceHandler = [this](auto h) { return prices.Add(std::move(h)); };
      s.addStoreReadyHandler = [this](auto h) { return ready.Add(std::move(h)); };
      s.addPurchaseHandler = [this](auto h) { return purchases.Add(std::move(h)); };
      s.removePriceHandler = [this](MenuServices::Token t) { prices.Remove(t); };
      s.removeStoreReadyHandler = [this](MenuServices::Token t) { ready.Remove(t); };
      s.removePurchaseHandler = [this](MenuServices::Token t) { purchases.Remove(t); };
      // Flattened into one string, so a single comparison checks the title, the coins and the
      // crate together.
      s.celebratePurchase = [this](const std::string& title, int coins, int crate) {
        celebrated.push_back(title + " +" + std::to_string(coins) + " crate " + std::to_string(crate));
      };
      // Reads the flag at each call, so a test can change it after the menu is built.
      mm->ads.checkReady = [this] { return videoReady; };
      mm->ads.subscribe = [this](VideoAdLink::Reward r) { return reward.Add(std::move(r)); };
      mm->ads.unsubscribe = [this](VideoAdLink::Token t) { reward.Remove(t); };
    });
    Frames(1);
  }

  MenuManager* mm = nullptr;
  Event<std::string, std::string> prices;
  Event<> ready;
  Event<std::string> purchases;
  Event<int> reward;
  bool videoReady = false;
  std::vector<std::string> events, asked, celebrated;
};

TEST_F(MenuManagerServicesTest, TheStoreReadyAsksThreePricesAndEachFillsItsText) {
  // Handlers run inside Raise, so the results are checked without a frame in between.
  ready.Raise();
  EXPECT_EQ(asked, (std::vector<std::string>{"goldpack1", "goldpack2", "goldpack3"}));
  prices.Raise("goldpack2", "1,99 €");
  prices.Raise("goldpack9", "9,99 €");  // not ours: ignored
  EXPECT_EQ(mm->gp2price->text, "1,99 €");
  EXPECT_EQ(mm->gp1price->text, "");
  EXPECT_EQ(mm->gp3price->text, "");
}

TEST_F(MenuManagerServicesTest, APurchaseOfTheSecondPackWithThirtyCoinsLeaves530AndCelebratesThePackByItsName) {
  // 30 + 500 = 530: the pack is added to the balance saved when the purchase arrives.
  Prefs::SetInt(PrefKeys::kCoins, 30);
  purchases.Raise("goldpack2");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 530);
  EXPECT_EQ(mm->coinsTextIAP->text, "530");
  // The event carries the product id, while the celebration shows the title made for the player.
  EXPECT_EQ(events, std::vector<std::string>{"goldpack2"});
  EXPECT_EQ(celebrated, std::vector<std::string>{"500 coins +500 crate 1"});
  purchases.Raise("goldpack7");  // unknown: nothing granted
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 530);
  EXPECT_EQ(celebrated.size(), 1u);
}

TEST_F(MenuManagerServicesTest, PlayDropsThePriceAndVideoSubscriptionsAndRemovalDropsThePurchaseToo) {
  // One handler for each of the four events. Play must drop three of them and leave the purchase
  // handler, which goes only with the menu itself.
  ASSERT_EQ(prices.count() + ready.count() + purchases.count() + reward.count(), 4);
  mm->Play();
  EXPECT_EQ(prices.count() + ready.count(), 0);
  EXPECT_EQ(reward.count(), 0);
  EXPECT_EQ(purchases.count(), 1);  // a purchase finishing during the run is still granted
  Component::Destroy(mm->gameObject());
  // The count is read after a frame, which gives the destroyed menu time to be removed and
  // unsubscribe.
  Frames(1);
  EXPECT_EQ(purchases.count(), 0);
}

TEST_F(MenuManagerServicesTest, AVideoWatchedInTheMenuGivesItsRewardAndFloatsIt) {
  Prefs::SetInt(PrefKeys::kCoins, 100);
  // 100 + 70 = 170 in the prefs and on the counter, while the floating text shows only the gain
  // with its sign.
  reward.Raise(70);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 170);
  EXPECT_EQ(mm->fctText->text, "+70");
  EXPECT_EQ(mm->coinsText->text, "170");
}

TEST_F(MenuManagerServicesTest, TheVideoButtonShowsItsReadyLookOnlyWhileAnAdvertIsReady) {
  // The menu is given just the button, so it has to find the two looks among its children; the
  // names used here are part of that contract.
  GameObject& button = scene().CreateObject("VideoButton");
  GameObject& on = scene().CreateObject("advertReady", &button.transform());
  GameObject& off = scene().CreateObject("noAdvert", &button.transform());
  // Ready first and then not, so the second pass also shows that the earlier look is taken away
  // again.
  for (bool isReady : {true, false}) {
    videoReady = isReady;
    mm->UpdateAdButton(button);
    EXPECT_EQ(on.activeSelf(), isReady);
    EXPECT_EQ(off.activeSelf(), !isReady);
  }
}

TEST_F(MenuManagerServicesTest, ThePrivacyPageOffersTheChoiceNotYetMade) {
  GameObject& agree = scene().CreateObject("PrivacyAgree");
  GameObject& withdraw = scene().CreateObject("PrivacyWithdraw");
  mm->agree = agree;
  mm->withdraw = withdraw;
  mm->privPanel = scene().CreateObject("privacyPanel").AddComponent<CanvasGroup>();
  // The page is opened twice on the same objects, so each opening must set both buttons and not
  // rely on how the last one left them.
  for (int consent : {1, 0}) {
    Prefs::SetInt(PrefKeys::kConsent, consent);
    mm->PrivacyPolicy();
    EXPECT_EQ(agree.activeSelf(), consent == 0);
    EXPECT_EQ(withdraw.activeSelf(), consent == 1);
  }
  mm->Consent();
  // The default here and the one after withdrawing are each the opposite of the expected value, so
  // a choice that was never saved fails the test.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent, 0), 1);
  mm->WithdrawConsent();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent, 1), 0);
}

TEST_F(MenuManagerServicesTest, ALinkNoBrowserCanOpenSaysSoWithTheAddress) {
  std::vector<std::string> alerts;
  mm->services.showAlert = [&](const std::string& m) { alerts.push_back(m); };
  mm->GoToWebsite("https://skyclimb.example.org/privacy");
  EXPECT_TRUE(alerts.empty()) << "an opened page needs no word";
  // The link service is shared beyond this fixture, so the setting is put back before the result
  // is compared.
  Services::links().SetNoBrowser(true);
  mm->GoToWebsite("https://skyclimb.example.org/privacy");
  // A short name instead of an address: the menu turns it into the full page, and the alert shows
  // that page without its scheme.
  mm->GoToWebsite("twitter");
  Services::links().SetNoBrowser(false);
  EXPECT_EQ(alerts, (std::vector<std::string>{"No browser could open the page. It is at skyclimb.example.org/privacy",
                                              "No browser could open the page. It is at twitter.com/skyclimbgame"}));
}

}  // namespace
