// Every text of every panel fits its frame at 720x1280, in every state a panel has: the
// game is played through each panel with the widest figures it can show (counts up to
// 2,147,483,647, prices of 7 characters), and each text drawn is measured with the game's
// own font (see TextFit.h). Afterwards every panel that is hidden (a faded canvas group, an
// inactive full-screen layer) is brought up on its own and measured too, so a panel that no
// tour stop reaches is still looked at.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TextFit.h"
#include "menus/CharacterUnlockScreen.h"
#include "menus/PanelPop.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/SandboxAdvertising.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/Scenes.h"
#include "services/nativeAPImanager.h"

using namespace sky;

namespace {

// Ten digits, the most a non-negative int can have.
const std::string kMost = std::to_string(INT_MAX);  // 2147483647
const std::string kPrice = "9999999";                // 7 characters, each as wide as a digit

// The widest text each figure can show, by the name of the object that shows it.
const std::map<std::string, std::string>& Widest() {
  // Built once, on the first call, and handed out by reference. Measure relies on that: it
  // compares an iterator from one call with the end() of another, which is valid only within one
  // and the same map. The plus sign of the loot and coin counts belongs to the text, so those two
  // are measured at 11 characters, not 10.
  static const std::map<std::string, std::string> widest = {
      {"coinsText", kMost},        {"coinsTextStore", kMost}, {"coinsTextIAP", kMost},
      {"ingameCoinDisplay", kMost}, {"scoreDisplay", kMost},   {"highScoreText", kMost},
      {"lastScoreText", kMost},    {"deathScoreText", kMost}, {"currCoinText", kMost},
      {"deathLootText", "+" + kMost}, {"highScoreShareText", kMost}, {"coinCount", "+" + kMost},
      {"price", kPrice},           {"purchasePrice", kPrice}, {"score", kMost},
  };
  return widest;
}

// Starts no engine by itself: a test calls Launch first, then moves on with Click and Frames and
// calls Measure at each stop. Everything else here uses the engine without checking that there is
// one.
class FrontEndTextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    RegisterScenes();
  }
  void TearDown() override {
    // The engine goes down while the echo is still off, so whatever it logs on its way out stays
    // quiet too.
    engine.reset();
    Log::SetEcho(true);
  }
  void Launch(bool play, const std::map<std::string, int>& keys) {
    // Destroys an earlier engine before the next is built. The assignment below alone would
    // construct the new one while the old one still lived.
    engine.reset();
    EngineConfig config;
    config.headless = true;
    config.play = play;
    engine = std::make_unique<Engine>(config);
    ASSERT_NE(engine->renderer(), nullptr) << "drawing is needed to measure the texts";
    Services::Configure({}, "", true);
    // Written before the scene loads, so that whatever reads its settings at the scene's start
    // finds them. An empty map leaves the player a newcomer, which is how the age gate is reached.
    for (const auto& [key, value] : keys) Prefs::SetInt(key, value);
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    Frames(40);
  }
  void Frames(int n) { engine->RunFrames(n); }
  Scene& scene() { return engine->scene(); }
  // Goes through the UI system instead of calling the button's Invoke, so a click that the UI
  // system turns down fails the test at this name.
  void Click(const char* name) {
    GameObject* o = scene().Find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on show";
    ASSERT_TRUE(UISystem::current()->Click(*o)) << name;
  }
  // Puts the widest figures in, measures everything shown, and reports under `stop`.
  void Measure(const std::string& stop) {
    // An empty text stays empty, since it shows no figure at that moment. The others are replaced
    // by object name: a "coinsText" reading 0 becomes 2147483647. No frame is run between here and
    // the measuring, so the game's own updates get no turn to write the real figure back.
    scene().ForEachComponent([](Component& c) {
      auto* t = dynamic_cast<Text*>(&c);
      if (!t || t->text.empty()) return;
      auto widest = Widest().find(t->gameObject().name());
      if (widest != Widest().end()) t->text = widest->second;
    });
    // ADD_FAILURE does not end the test, so one run reports all the faults of a stop and still
    // goes on to the next stop.
    for (const std::string& fault : textfit::Faults(engine->renderer()->graphics()))
      ADD_FAILURE() << stop << ": " << fault;
  }
  // Each hidden panel (a canvas group at alpha 0) brought up alone, measured, and put back.
  void MeasureHiddenPanels(const std::string& stop) {
    for (CanvasGroup* group : scene().FindObjectsOfType<CanvasGroup>()) {
      // Groups already visible were measured by Measure, and one under an inactive parent would
      // not show even at alpha 1.
      if (group->alpha > 0 || !group->gameObject().activeInHierarchy()) continue;
      RectTransform* rt = group->gameObject().GetComponent<RectTransform>();
      const Vec2 at = rt ? rt->anchoredPosition : Vec2{};
      // A panel can be parked far to the left as well as faded. One at x = -6000 is moved to the
      // middle for the measuring and then returned to `at`; one at x = 300 is measured where it
      // stands.
      if (rt && at.x <= -5000) rt->anchoredPosition = {0, 0};
      group->alpha = 1;
      // A pop caught at another scale would have its texts measured at a size the player does not
      // end up with.
      for (PanelPop* pop : group->gameObject().GetComponentsInChildren<PanelPop>())
        pop->transform().SetLocalScale({1, 1, 1});  // as it settles
      for (const std::string& fault : textfit::Faults(engine->renderer()->graphics(), &group->gameObject()))
        ADD_FAILURE() << stop << ", " << group->gameObject().name() << " on its own: " << fault;
      group->alpha = 0;
      if (rt) rt->anchoredPosition = at;
    }
    // And each hidden full-screen layer (an overlay's panel) shown alone.
    std::vector<GameObject*> layers;
    // The layers are gathered first and switched on afterwards, so the walk over the scene's
    // objects is over before SetActive changes anything.
    for (const auto& o : scene().objects()) {
      const RectTransform* rt = o->GetComponent<RectTransform>();
      const Transform* parent = o->transform().parent();
      // Only a layer that is off itself under a parent that is on qualifies, because switching it
      // on is then enough to show it. Anchors from (0, 0) to (1, 1) with no size difference mean
      // that it covers its parent exactly.
      if (!o->activeSelf() && rt && parent && parent->gameObject().activeInHierarchy() &&
          rt->anchorMin == Vec2{0, 0} && rt->anchorMax == Vec2{1, 1} && rt->sizeDelta == Vec2{0, 0})
        layers.push_back(o.get());
    }
    for (GameObject* layer : layers) {
      // One layer at a time, and off again before the next, so that no two of them are on show
      // together.
      layer->SetActive(true);
      for (const std::string& fault : textfit::Faults(engine->renderer()->graphics(), layer))
        ADD_FAILURE() << stop << ", " << layer->name() << " on its own: " << fault;
      layer->SetActive(false);
    }
  }
  std::unique_ptr<Engine> engine;
};

// The answers of a player who has been through the age gate and the consent panel, so the menu
// comes up without them.
const std::map<std::string, int> kReturning = {{"ageEntered", 1}, {"userAge", 25}, {"consent", 1},
                                               {"gdprSet", 1},    {"ageAnalytics", 1}};
// Takes its map by value, so the figures are added to a copy and kReturning stays as it is for the
// other tests. Keys of the same name in the caller's map are overwritten.
std::map<std::string, int> Rich(std::map<std::string, int> keys = kReturning) {
  keys[PrefKeys::kCoins] = INT_MAX;
  keys[PrefKeys::kHighscore] = INT_MAX - 1;
  keys[PrefKeys::kLastscore] = INT_MAX;
  return keys;
}

TEST_F(FrontEndTextFitTest, TheFirstLaunchsAgeGateAndConsentPanel) {
  Launch(false, {});
  Frames(120);
  Measure("the age gate");
  // A wheel moves one step per click, so the tens are listed twice. The frames in between let each
  // step take effect before the next click.
  for (const char* wheel : {"AgeTensUp", "AgeTensUp", "AgeOnesUp"}) {
    Click(wheel);
    Frames(2);
  }
  Click("AgeConfirm");
  Frames(60);
  Measure("the consent panel");
}

TEST_F(FrontEndTextFitTest, TheMenuAndEachPanelItOpens) {
  Launch(false, Rich());
  if (GameObject* replay = scene().Find("ReplayButton")) replay->SetActive(true);
  Measure("the main menu");
  Click("ShopButton");
  Frames(60);
  Measure("the character shop");
  // The shop is closed before the store is opened, as Click accepts only a button that is on show,
  // and the 60 frames give the panels time to change over.
  Click("PanelBackButton");
  Frames(60);
  Click("StoreButton");
  Frames(60);
  Measure("the coin store");
  Click("BuyGoldpack3");
  Frames(3);
  Measure("the store's confirmation");
  Click("PurchaseConfirm");
  Frames(60);
  Measure("the purchase's celebration");
  Frames(60);
  // Closing the celebration comes first; then every alert still waiting is dismissed, however many
  // there are, so that none is left over the store when its back button is clicked.
  Click("CelebrationClose");
  while (Services::sandboxPlugin().hasAlert()) Services::sandboxPlugin().DismissAlert();
  Frames(10);
  Click("PanelBackButton");
  Frames(60);
  Click("privacyPolicyButton");
  Frames(60);
  Measure("the privacy page");
  // Each choice is looked up afresh and skipped when it is not on show. The page may therefore
  // offer one choice at a time, with the second appearing only after the first was clicked.
  for (const char* choice : {"PrivacyWithdraw", "PrivacyAgree"})
    if (GameObject* o = scene().Find(choice); o && o->activeInHierarchy()) {
      Click(choice);
      Frames(10);
      Measure(std::string("the privacy page after ") + choice);
    }
  // Last, because it changes the alpha, position and scale of panels, which could disturb a later
  // stop.
  MeasureHiddenPanels("the menu");
}

TEST_F(FrontEndTextFitTest, ABoughtCharactersCelebrationAndTheShareScreen) {
  std::map<std::string, int> keys = Rich();
  // With this flag set the share screen comes up by itself, so it is measured without a click and
  // must be closed before the menu's buttons are used.
  keys[PrefKeys::kNewHighScore] = 1;
  Launch(false, keys);
  Frames(60);
  Measure("the share screen");
  Click("ShareScreenClose");
  Frames(30);
  Click("ShopButton");
  Frames(60);
  Click("Character_robot");
  Frames(10);
  Measure("the question before a character is bought");
  Click("BuyCharacterConfirm");
  Frames(60);
  // Without this check the measuring below would pass on whatever else was on show if the
  // celebration had not come up.
  ASSERT_NE(scene().FindObjectOfType<CharacterUnlockScreen>(), nullptr);
  Measure("a bought character's celebration");
}

TEST_F(FrontEndTextFitTest, TheServicesScreens) {
  std::map<std::string, int> keys = Rich();
  keys["bestRun0Score"] = INT_MAX;  // a best run's row on show
  Launch(false, keys);
  // Launch takes whole numbers only, so the row's two texts are written here, ahead of the click
  // that opens the best runs.
  Prefs::SetString("bestRun0Character", "robot");
  Prefs::SetString("bestRun0Date", "2027-12-31");
  Frames(240);  // until an advert is ready
  Click("VideoButton");
  Frames(30);
  ASSERT_TRUE(Services::sandboxAdvertising().showing());
  Measure("the advert");
  engine->RunFrames(600);  // the advert ends
  std::vector<std::int64_t> best;
  // Eight scores from 2147483647 down to 2147483640: all different, all ten digits wide.
  for (int i = 0; i < 8; ++i) best.push_back(INT_MAX - i);
  Services::sandboxSocial().SeedScores(best);
  Click("LeaderboardButton");
  Frames(30);
  Measure("the best runs");
  Click("AchievementsButton");
  Frames(30);
  Measure("the achievements");
  Click("PanelBackButton");
  Frames(30);
  Click("PlatformBoardButton");
  Frames(10);
  Measure("the leaderboard");
  Click("LeaderboardClose");
  Frames(10);
  // The longest messages the game's alerts carry.
  for (const char* message :
       {"Apple's Ask to buy feature has deferred this purchase. Please check with your 'family circle' organizer",
        "Purchase of product: 'bm_goldpack_3', Failed: DuplicateTransaction", "Google Play Games is currently unavailable"}) {
    nativeAPImanager::instance->ShowAlert(message);
    Frames(2);
    Measure(std::string("the alert \"") + message + "\"");
    // Each alert is closed before the next is raised, since alerts show one at a time and the next
    // message would otherwise wait behind this one.
    Click("AlertOk");
    Frames(2);
  }
}

TEST_F(FrontEndTextFitTest, TheRunsPanels) {
  Launch(true, Rich());
  Measure("the in-game UI");
  Click("PauseButton");
  Frames(60);
  Measure("the pause menu");
  Click("ResumeButton");
  Frames(60);
  levelManager& run = *levelManager::instance;
  // The figures are set by hand and the run ended by a direct call, since no run played here could
  // reach them.
  run.score = INT_MAX;
  run.lootFloat = float(INT_MAX);
  run.GameOver();
  Frames(90);
  Measure("the game-over panel with its offer");
  // 300 frames, enough for the offer to run out, so the same panel is measured in its second
  // state.
  Frames(5 * 60);
  Measure("the game-over panel after its offer");
  MeasureHiddenPanels("the run");
}

}  // namespace
