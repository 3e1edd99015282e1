// The main menu over the live level and the game-over panel in both its states, in the real
// game scene: what is on show and where it lies on the 720x1280 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

// Taller than this and a band across a panel reads as a hole in it (a button is 112 tall).
constexpr float kEmptiest = 80;

class FrontEndLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    RegisterScenes();
  }
  void TearDown() override {
    engine.reset();
    Log::SetEcho(true);
  }
  void Launch(bool play, int coins) {
    Services::Configure({}, "", true);  // the services as a launch finds them: nothing started
    EngineConfig config;
    config.headless = true;
    config.render = false;
    config.play = play;
    engine = std::make_unique<Engine>(config);
    for (const char* key : {"ageEntered", "consent", "gdprSet", "ageAnalytics"}) Prefs::SetInt(key, 1);
    Prefs::SetInt("userAge", 25);
    Prefs::SetInt(PrefKeys::kCoins, coins);
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    engine->RunFrames(40);
  }
  GameObject& Find(const std::string& name) {
    GameObject* o = engine->scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  static Rect ScreenRect(const GameObject& o) { return RectTransform::FrameOf(o).ScreenBounds(); }
  static bool Contains(Rect outer, Rect inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
  }
  // The tallest band across `frame` (between its top and bottom edges) that nothing drawn
  // under it covers: an empty middle.
  static float LargestEmptyBand(const GameObject& frame) {
    const Rect box = ScreenRect(frame);
    std::vector<std::pair<float, float>> spans;
    for (Canvas* c : Canvas::ScreenCanvasesTopFirst())
      c->Walk(nullptr, [&](UIElement& e, const RectTransform::Frame& f, float) {
        const GameObject& o = e.gameObject();
        if (&o == &frame) return;
        for (const Transform* t = o.transform().parent(); t; t = t->parent())
          if (&t->gameObject() == &frame) {
            const auto* text = dynamic_cast<const Text*>(&e);
            if (text && text->text.empty()) return;
            const Rect r = f.ScreenBounds();
            spans.push_back({r.y, r.y + r.h});
            return;
          }
      });
    std::sort(spans.begin(), spans.end());
    float covered = box.y, widest = 0;
    for (auto [top, bottom] : spans) {
      widest = std::max(widest, top - covered);
      covered = std::max(covered, bottom);
    }
    return std::max(widest, box.y + box.h - covered);
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(FrontEndLayoutTest, TheMenusButtonsAreLabelledOnABackdropThatKeepsTheLevelFromBetweenThem) {
  Launch(false, 40);
  const GameObject& backdrop = Find("menuBackdrop");
  const Image* shade = backdrop.GetComponent<Image>();
  ASSERT_NE(shade, nullptr);
  EXPECT_TRUE(shade->sprite) << "a panel, not a tint";
  EXPECT_GE(shade->color.a, 0.9f);
  const Rect behind = ScreenRect(backdrop);
  for (const char* name : {"ShopButton", "StoreButton", "VideoButton", "LeaderboardButton", "SoundButton", "ShareButton",
                           "privacyPolicyButton", "QuitButton", "Social_facebook", "Social_twitter", "Social_instagram",
                           "RateButton"}) {
    SCOPED_TRACE(name);
    const GameObject& button = Find(name);
    ASSERT_TRUE(button.activeInHierarchy());
    const Text* label = nullptr;
    for (const Transform* child : button.transform().children())
      if (const Text* t = child->gameObject().GetComponent<Text>(); t && child->gameObject().activeSelf()) label = t;
    ASSERT_NE(label, nullptr) << "no label";
    EXPECT_GE(label->text.size(), 3u);
    EXPECT_LE(label->text.size(), 10u) << "a short label: " << label->text;
    const Rect b = ScreenRect(button), l = ScreenRect(label->gameObject());
    EXPECT_GE(l.y, b.y + b.h - 4) << "the label is under its button";
    EXPECT_NEAR(l.x + l.w / 2, b.x + b.w / 2, 1);
    EXPECT_TRUE(Contains(behind, b) && Contains(behind, l)) << "off the backdrop";
  }
  for (const char* name : {"logo", "PlayButton"}) EXPECT_TRUE(Contains(behind, ScreenRect(Find(name)))) << name;
  // Drawn under all of them.
  std::vector<const GameObject*> order;
  Find("menuUI").GetComponent<Canvas>()->Walk(
      nullptr, [&](UIElement& e, const RectTransform::Frame&, float) { order.push_back(&e.gameObject()); });
  const auto at = [&](const GameObject& o) { return std::find(order.begin(), order.end(), &o) - order.begin(); };
  for (const char* name : {"logo", "PlayButton", "ShopButton", "QuitButton", "RateButton"})
    EXPECT_LT(at(backdrop), at(Find(name))) << name << " is under the backdrop";
}

// The tutorial's sign lines and the tower's shots pass behind the top of the screen too: the
// scores and the coin total sit on an opaque band drawn under them.
TEST_F(FrontEndLayoutTest, TheMenusScoresAndCoinsSitOnABandTheLevelCannotShowThrough) {
  Launch(false, 40);
  const GameObject& band = Find("scoresBand");
  const Image* shade = band.GetComponent<Image>();
  ASSERT_NE(shade, nullptr);
  EXPECT_EQ(shade->color.a, 1.f);
  const Rect under = ScreenRect(band);
  std::vector<const GameObject*> order;
  Find("menuUI").GetComponent<Canvas>()->Walk(
      nullptr, [&](UIElement& e, const RectTransform::Frame&, float) { order.push_back(&e.gameObject()); });
  const auto at = [&](const GameObject& o) { return std::find(order.begin(), order.end(), &o) - order.begin(); };
  for (const char* name : {"highScoreText", "lastScoreText", "coinsText"}) {
    EXPECT_TRUE(Contains(under, ScreenRect(Find(name)))) << name << " off the band";
    EXPECT_LT(at(band), at(Find(name))) << name << " is under the band";
  }
}

TEST_F(FrontEndLayoutTest, TheGameOverPanelShowsTheOfferUnmistakablyThenClosesUpAroundTheWayOn) {
  Launch(true, 60);
  levelManager& run = *levelManager::instance;
  run.GameOver();
  engine->RunFrames(60);
  const GameObject& frame = Find("respawnMenu").transform().Find("frame")->gameObject();
  const GameObject& offer = *run.respawnPopUp;
  ASSERT_TRUE(offer.activeInHierarchy());
  EXPECT_EQ(engine->scene().Find("BackToMenuButton"), nullptr) << "the way on shows under the offer";
  EXPECT_GE(ScreenRect(Find("bar")).h, 48) << "a bar that is hard to miss";
  EXPECT_EQ(Find("secondsLeft").GetComponent<Text>()->text, "4") << "the seconds the offer has left";
  EXPECT_LE(LargestEmptyBand(frame), kEmptiest);

  engine->RunFrames(4 * 60 + 30);  // the bar runs out
  ASSERT_FALSE(offer.activeInHierarchy());
  ASSERT_TRUE(Find("BackToMenuButton").activeInHierarchy());
  ASSERT_TRUE(Find("PlayAgainButton").activeInHierarchy());
  EXPECT_LE(LargestEmptyBand(frame), kEmptiest) << "an empty middle once the offer has gone";
  for (const char* stat : {"deathScoreText", "highScoreText", "currCoinText", "deathLootText"})
    EXPECT_TRUE(Contains(ScreenRect(frame), ScreenRect(Find(stat)))) << stat;
}

TEST_F(FrontEndLayoutTest, AfterAPaidReviveTheNextGameOverIsLaidOutWithoutAnOffer) {
  Launch(true, 60);
  levelManager& run = *levelManager::instance;
  run.GameOver();
  engine->RunFrames(60);
  ASSERT_TRUE(UISystem::current()->Click(Find("ReviveCoinsButton")));
  engine->RunFrames(60);
  run.GameOver();  // the second death of the run: no second offer
  engine->RunFrames(60);
  const GameObject& frame = Find("respawnMenu").transform().Find("frame")->gameObject();
  EXPECT_FALSE(run.respawnPopUp->activeSelf());
  EXPECT_TRUE(Find("PlayAgainButton").activeInHierarchy());
  EXPECT_LE(LargestEmptyBand(frame), kEmptiest);
}

// A player reads what a button does: every button of the front end carries a word (its
// caption, or a label under it), but the few whose picture says it everywhere and the
// stand-ins for the outside services' own screens.
TEST_F(FrontEndLayoutTest, EveryButtonSaysWhatItDoes) {
  Launch(false, 40);
  const std::vector<std::string> pictureOnly = {"PlayButton", "PanelBackButton", "PauseButton", "ActionButton",
                                                "bashButton", "AdSkip", "LeaderboardClose"};
  std::vector<std::string> silent;
  int buttons = 0;
  for (const auto& object : engine->scene().objects()) {
    const GameObject& button = *object;
    if (!button.GetComponent<Button>() ||
        std::find(pictureOnly.begin(), pictureOnly.end(), button.name()) != pictureOnly.end())
      continue;
    ++buttons;
    bool says = false;
    for (const Transform* child : button.transform().children())
      if (const Text* t = child->gameObject().GetComponent<Text>(); t && child->gameObject().activeSelf())
        says = says || !t->text.empty();
    if (!says) silent.push_back(button.name() + " on " + button.transform().parent()->gameObject().name());
  }
  EXPECT_GE(buttons, 40);
  EXPECT_EQ(silent, std::vector<std::string>{});
}

// A returning player's run straight from the launch (--play) is a run like any other: the
// age the player gave starts the adverts, so the offer has its video too; a first launch
// that skipped the age gate starts none.
TEST_F(FrontEndLayoutTest, ARunStartedAtTheLaunchOffersTheVideoToAPlayerWhoGaveTheirAge) {
  Launch(true, 60);
  engine->RunFrames(90);  // the sandbox's advert is ready a second after the adverts start
  levelManager& run = *levelManager::instance;
  run.GameOver();
  engine->RunFrames(30);
  ASSERT_TRUE(run.adCurrentlyAva);
  EXPECT_TRUE(run.adCurrentlyAva->activeInHierarchy()) << "ReviveVideoButton";

  engine.reset();
  Services::Configure({}, "", true);
  EngineConfig config;
  config.headless = true;
  config.render = false;
  config.play = true;
  engine = std::make_unique<Engine>(config);
  ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
  engine->RunFrames(130);
  EXPECT_FALSE(Services::advertising().isInitialized()) << "no age, no adverts";
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kAgeEntered, 0), 0) << "the gate asks at the next launch";
}

// The back arrow in the screen's corner sits clear of the panel it leads back from: of its
// frame and of the title ribbon's folded ends.
TEST_F(FrontEndLayoutTest, TheBackButtonSitsClearOfEachPanelsFrameAndTitle) {
  Launch(false, 40);
  const auto apart = [](Rect a, Rect b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  const struct {
    const char* open;
    const char* panel;
  } panels[] = {{"ShopButton", "shopPanel"},
                {"StoreButton", "storePanel"},
                {"LeaderboardButton", "recordsPanel"},
                {"AchievementsButton", "achievementsPanel"},
                {"privacyPolicyButton", "privacyPanel"}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.panel);
    ASSERT_TRUE(UISystem::current()->Click(Find(p.open)));
    engine->RunFrames(60);
    const Rect back = ScreenRect(Find("PanelBackButton"));
    const Transform& frame = *Find(p.panel).transform().Find("frame");
    EXPECT_TRUE(apart(back, ScreenRect(frame.gameObject()))) << "over the frame";
    EXPECT_TRUE(apart(back, ScreenRect(frame.Find("title")->gameObject()))) << "over the title ribbon";
    if (std::string(p.panel) == "recordsPanel") continue;  // the achievements open from here
    // Back to the main menu (from the achievements through the best runs).
    for (int steps = std::string(p.panel) == "achievementsPanel" ? 2 : 1; steps > 0; --steps) {
      ASSERT_TRUE(UISystem::current()->Click(Find("PanelBackButton")));
      engine->RunFrames(60);
    }
  }
}

// The privacy page says what the player chose before, over the button that changes it.
TEST_F(FrontEndLayoutTest, ThePrivacyPageSaysTheSavedChoice) {
  Launch(false, 40);
  const auto said = [&] {
    std::string shown;
    for (const char* choice : {"PrivacyAgree", "PrivacyWithdraw"})
      if (GameObject* b = engine->scene().Find(choice); b && b->activeInHierarchy())
        shown = b->transform().Find("savedChoice")->gameObject().GetComponent<Text>()->text;
    return shown;
  };
  ASSERT_TRUE(UISystem::current()->Click(Find("privacyPolicyButton")));
  engine->RunFrames(60);
  EXPECT_EQ(said(), "You said yes to adverts that suit you");
  ASSERT_TRUE(UISystem::current()->Click(Find("PrivacyWithdraw")));
  engine->RunFrames(10);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kConsent, 1), 0);
  EXPECT_EQ(said(), "You said no to adverts that suit you");
}

}  // namespace
