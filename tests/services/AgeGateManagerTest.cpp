/*
 * Plays the age gate and the consent panel through several launches of the app and checks what
 * they save, which events they send and how the adverts are started. A launch is imitated by
 * building the scene objects anew over fresh sandbox services while the saved keys stay, so
 * whatever carries over from one launch to the next must come from those keys. Tests that need a
 * new install clear the keys before they relaunch.
 */
#include "services/AgeGateManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/SandboxAdvertising.h"
#include "platform/services/SandboxAnalytics.h"
#include "platform/services/ServicesFixture.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "run/PrefKeys.h"
#include "services/AnalyticsManager.h"
#include "services/NewPrivacy.h"

using namespace sky;

namespace {

class AgeGateManagerTest : public ServicesTest {
 protected:
  // One launch's game scene: the analytics sender, the privacy entry and the age gate.
  AgeGateManager& Launch() {
    analytics = &scene().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    privacyEntry = scene().CreateObject("privacyPolicyButton");
    GameObject& o = scene().CreateObject("AgeGate");
    gate = o;
    AgeGateManager& g = o.AddComponent<AgeGateManager>();
    // The gate's links are set by hand before the first frame runs, so its work on that frame
    // finds them in place.
    g._analyticsManager = *analytics;
    g._secondPrivPanel = privacyEntry;
    g._ageTensText = scene().CreateObject("tens").AddComponent<Text>();
    g._ageOnesText = scene().CreateObject("ones").AddComponent<Text>();
    g._ageHint = scene().CreateObject("hint").AddComponent<Text>();
    Frames(1);
    return g;
  }
  // Next launch of the app: fresh services, a fresh scene (the saved keys stay).
  AgeGateManager& Relaunch() {
    Configure({});
    // Both are null when no launch came before, as in the tests that begin with Relaunch. The
    // sender is held by a plain pointer, so it must still exist when this runs.
    for (GameObject* o : {analytics ? &analytics->gameObject() : nullptr, privacyEntry.get()})
      if (o) Component::Destroy(*o);
    // Lets the removal finish before Launch makes objects with the same names.
    Frames(1);
    return Launch();
  }
  // Presses the arrows as a player would: 16 is one press on the tens and six on the ones. It
  // counts on both digits starting at 0, so it needs a freshly launched gate and an age of at most
  // 99.
  void Enter(AgeGateManager& g, int age) {
    for (int i = 0; i < age / 10; ++i) g.IncrementAgeTens();
    for (int i = 0; i < age % 10; ++i) g.IncrementAgeOnes();
    g.SetAge();
    Frames(1);
  }
  std::string Consent() const { return Services::sandboxAdvertising().metadata("gdpr", "consent"); }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& e : Services::sandboxAnalytics().sent()) {
      std::string line = e.name;
      // Joins the name and the first parameter, as in "User Age 16". That parameter must hold an
      // int, since std::get throws on another type; timed events carry a double and are read from
      // sent() directly.
      if (!e.params.empty()) line.append(" ").append(std::to_string(std::get<int>(e.params[0].second)));
      out.push_back(line);
    }
    return out;
  }

  AnalyticsManager* analytics = nullptr;
  Ref<GameObject> privacyEntry, gate;
};

// Checks both sides of the limit. A child's real age is not kept: 15 is saved, and sent, as 0.
TEST_F(AgeGateManagerTest, FifteenIsAChildAndSixteenAnAdult) {
  const struct {
    int age;
    int savedAge, consent;
    const char* metadata;
    const char* adsId;
    const char* userAgeEvent;
    bool privacyEntryShown;
  } cases[] = {
      {15, 0, 0, "false", "3512812", "User Age 0", false},
      {16, 16, 1, "true", "3512810", "User Age 16", true},
  };
  for (const auto& c : cases) {
    // Must come before Relaunch, or the gate would find the age of the case before and not ask.
    Prefs::DeleteAll();
    AgeGateManager& g = Relaunch();
    Enter(g, c.age);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kAgeEntered), 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kUserAge), c.savedAge);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent), c.consent);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kGdprSet), 1);
    EXPECT_EQ(Consent(), c.metadata);
    EXPECT_EQ(Services::sandboxAdvertising().gameId(), c.adsId);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Age Gate Passed 1", c.userAgeEvent}));
    EXPECT_EQ(privacyEntry->activeSelf(), c.privacyEntryShown);
    EXPECT_FALSE(gate) << "the gate removes itself";
    // This builds a new privacy entry, so the check below shows that its state is worked out again
    // from the saved keys.
    Relaunch();
    EXPECT_EQ(privacyEntry->activeSelf(), c.privacyEntryShown) << "and so at every later launch";
  }
}

TEST_F(AgeGateManagerTest, DigitsWrapBothWaysAndZeroIsRefusedWithAWord) {
  AgeGateManager& g = Launch();
  EXPECT_EQ(g._ageTensText->text, "0");
  g.DecrementAgeTens();
  EXPECT_EQ(g._ageTensText->text, "9");
  g.IncrementAgeTens();
  EXPECT_EQ(g._ageTensText->text, "0");
  for (int i = 0; i < 9; ++i) g.IncrementAgeOnes();
  // The tenth press wraps 9 to 0 without a carry: had the tens gone up, the age would be 10 and
  // SetAge would accept it.
  g.IncrementAgeOnes();
  EXPECT_EQ(g._ageOnesText->text, "0");
  EXPECT_EQ(g._ageHint->text, "");
  g.SetAge();
  Frames(1);
  EXPECT_TRUE(gate) << "an age of 0 keeps the panel up";
  EXPECT_EQ(g._ageHint->text, "Set your age with the arrows") << "and says why";
  // Asks for the key itself, because reading a missing key and a saved 0 could look alike.
  EXPECT_FALSE(Prefs::HasKey(PrefKeys::kAgeEntered));
  EXPECT_FALSE(Services::advertising().isInitialized());
}

TEST_F(AgeGateManagerTest, TheAgeEventsAreSentOncePerInstall) {
  Enter(Launch(), 30);
  EXPECT_EQ(Events().size(), 2u);
  Relaunch();
  EXPECT_TRUE(Events().empty()) << "a later launch starts the adverts without the age events";
  EXPECT_TRUE(Services::advertising().isInitialized());
  // Only this key goes. The events still stay unsent afterwards, so what holds them back does not
  // depend on it.
  Prefs::DeleteKey(PrefKeys::kAgeEntered);  // the gate asks again
  Enter(Relaunch(), 40);
  EXPECT_TRUE(Events().empty());
}

TEST_F(AgeGateManagerTest, ALaterLaunchStartsTheAdvertsWithTheConsentThePlayerChose) {
  // First launch: an adult declines on the consent panel.
  Enter(Launch(), 20);
  EXPECT_EQ(Consent(), "true");
  NewPrivacy& panel = scene().CreateObject("privacyCanvas").AddComponent<NewPrivacy>();
  panel.Skip();
  // The default of -1 tells a saved refusal from a choice never saved.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent, -1), 0);
  EXPECT_EQ(Consent(), "false") << "declining takes the consent back at once";

  // Second launch: the adverts start without consent, and the choice stays saved.
  Relaunch();
  EXPECT_EQ(Consent(), "false");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent, -1), 0);
  // Declining changes the consent only; the adult's id stays.
  EXPECT_EQ(Services::sandboxAdvertising().gameId(), "3512810");
  // A child also has consent 0 but no entry, so the entry cannot depend on the consent key alone.
  EXPECT_TRUE(privacyEntry->activeSelf()) << "the privacy page stays reachable to change the choice";
  EXPECT_FALSE(gate);

  // Withdrawn on the privacy page: the next launch still offers the page.
  Prefs::SetInt(PrefKeys::kConsent, 0);
  Relaunch();
  EXPECT_TRUE(privacyEntry->activeSelf());

  // Consent given later (the privacy page) is what the next launch starts with.
  Prefs::SetInt(PrefKeys::kConsent, 1);
  Relaunch();
  EXPECT_EQ(Consent(), "true");
  EXPECT_TRUE(privacyEntry->activeSelf());
}

TEST_F(AgeGateManagerTest, TheAdvertsStartOnlyOnPhonesWithThePhonesIds) {
  const struct {
    RuntimePlatform platform;
    int age;
    const char* id;
  } cases[] = {
      {RuntimePlatform::IPhonePlayer, 16, "3512811"}, {RuntimePlatform::IPhonePlayer, 12, "3512813"},
      {RuntimePlatform::Amazon, 16, "3512810"},       {RuntimePlatform::Other, 16, ""},
  };
  for (const auto& c : cases) {
    Prefs::DeleteAll();
    Relaunch();
    // Has to follow Relaunch, which configures the default platform itself. The ids expected below
    // therefore depend on the platform in force when the age is set, not at launch.
    Configure({c.platform});
    Enter(*gate->GetComponent<AgeGateManager>(), c.age);
    EXPECT_EQ(Services::advertising().isInitialized(), *c.id != 0) << c.id;
    EXPECT_EQ(Services::sandboxAdvertising().gameId(), c.id);
    if (*c.id) {
      EXPECT_TRUE(Services::sandboxAdvertising().testMode()) << "the product's test mode";
    }
  }
}

TEST_F(AgeGateManagerTest, TheConsentPanelSavesTheChoiceAndMoreInfoOpensThePolicy) {
  Launch();
  NewPrivacy& agree = scene().CreateObject("consent").AddComponent<NewPrivacy>();
  agree.MoreInfo();
  Frames(1);
  // Stops the test if the panel is inactive, as the steps below go on using it.
  ASSERT_TRUE(agree.gameObject().activeSelf()) << "the panel stays up";
  EXPECT_EQ(Services::links().opened(), std::vector<std::string>{"https://skyclimb.example.org/privacy"});
  agree.Consent();
  Frames(1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Privacy Website", "Consented"}));
  EXPECT_EQ(scene().Find("consent"), nullptr);

  // Without an analytics sender the choice is still saved.
  Component::Destroy(*analytics);
  Frames(1);
  NewPrivacy& quiet = scene().CreateObject("consent").AddComponent<NewPrivacy>();
  quiet.Skip();
  Frames(1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent, -1), 0);
  // No age was entered in this test, so it is the panel that marks the gate as passed.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kAgeEntered), 1);
  EXPECT_TRUE(privacyEntry->activeSelf()) << "declining keeps the way to the privacy page";
  // The two events from before remain in the sandbox record; the second panel, with no sender,
  // added none.
  EXPECT_EQ(Events().size(), 2u);
}

TEST_F(AgeGateManagerTest, TimedEventsCarryTheSecondsSinceTheSceneLoadedAndQuittingSendsOne) {
  Launch();
  Seconds(2);
  analytics->SendTimedAnalyticsEvent("New Play");
  engine->Shutdown();
  const auto& sent = Services::sandboxAnalytics().sent();
  // Guards the indexing below, which would run past the end if an event were missing.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].name, "QuitApp");
  // The two seconds played plus the frame run by Launch, with room for a few frames either way:
  // 1.95 to 2.15 passes.
  EXPECT_NEAR(std::get<double>(sent[0].params.at(0).second), 2.05, 0.1);
  EXPECT_EQ(sent[0].params.at(0).first, "time_elapsed");
}

}  // namespace
