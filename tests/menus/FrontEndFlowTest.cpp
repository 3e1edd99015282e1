// The front end in the real game scene: the hand-over between menu and run across reloads,
// the share screen after a new best, the splash and the transition overlay kept across loads.
#include <gtest/gtest.h>

#include "menus/MenuManager.h"
#include "menus/transistionCanvas.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/internal/InputControl.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "scenes/Scenes.h"
#include "services/AgeGateManager.h"

using namespace sky;

namespace {

class FrontEndFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    RegisterScenes();
    MakeEngine(false);
  }
  void MakeEngine(bool play) {
    engine.reset();
    EngineConfig config;
    config.headless = true;
    config.render = false;
    config.play = play;
    engine = std::make_unique<Engine>(config);
  }
  void TearDown() override {
    engine.reset();
    Log::SetEcho(true);
  }
  void Open(const char* first = "levelScene") {
    ASSERT_TRUE(engine->LoadFirstScene(first));
    engine->RunFrames(1);
  }
  Scene& scene() { return engine->scene(); }
  MenuManager* Menu() { return scene().FindObjectOfType<MenuManager>(); }
  bool Running() {
    pcControl* pc = scene().FindObjectOfType<pcControl>();
    return pc && pc->gameStarted;
  }
  bool ShareScreenUp() { return scene().Find("shareScreen") != nullptr; }
  std::unique_ptr<Engine> engine;
};

TEST_F(FrontEndFlowTest, AReplayReloadStartsTheRunAtOnceAndTheShareScreenWaitsForAPlainMenu) {
  Open();
  EXPECT_FALSE(Running());
  EXPECT_EQ(Menu()->CurrentPanelName(), "mainMenu");
  Prefs::SetInt(PrefKeys::kNewHighScore, 1);  // as a run that beat the best leaves it
  Menu()->Play();
  engine->RunFrames(1);
  EXPECT_TRUE(Running());
  Menu()->Play();  // play again after the run: a reload
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kGameStarted, 0), 1);
  engine->RunFrames(2);
  ASSERT_NE(Menu(), nullptr);
  EXPECT_TRUE(Menu()->gameStarted);
  EXPECT_TRUE(Running());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kGameStarted, -1), 0);
  EXPECT_FALSE(ShareScreenUp());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kNewHighScore, 0), 1);

  Menu()->Load();  // back to the menu after this run
  engine->RunFrames(2);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(ShareScreenUp());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kNewHighScore, -1), 0);
}

TEST_F(FrontEndFlowTest, PlayAtLaunchStartsOnlyTheFirstRunAndKeepsTheShareScreenForTheMenu) {
  MakeEngine(true);  // --play
  Prefs::SetInt(PrefKeys::kNewHighScore, 1);
  Open();
  EXPECT_TRUE(Running());
  EXPECT_FALSE(ShareScreenUp()) << "a share screen over the run";
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kNewHighScore, 0), 1);

  Menu()->Load();  // the run's way back to the menu
  engine->RunFrames(2);
  EXPECT_FALSE(Running()) << "the menu started another run";
  EXPECT_EQ(Menu()->CurrentPanelName(), "mainMenu");
  EXPECT_TRUE(ShareScreenUp());
}

TEST_F(FrontEndFlowTest, TheAgeGateIsOverAShareScreenShownWithItAndTakesItsTouches) {
  // A new best saved by a launch that never asked the age (a --play launch skips the gate):
  // the next launch offers both, and the gate, which must be answered first, is on top.
  Prefs::SetInt(PrefKeys::kNewHighScore, 1);
  Open();
  GameObject* up = nullptr;
  for (int f = 0; f < 600 && !(up && up->activeInHierarchy()); ++f) {
    engine->RunFrames(1);
    up = scene().Find("AgeTensUp");
  }
  ASSERT_TRUE(up && up->activeInHierarchy());
  ASSERT_TRUE(ShareScreenUp());
  engine->RunFrames(60);  // both faded in
  ASSERT_NE(UISystem::current(), nullptr);
  const std::optional<Vec2> at = UISystem::current()->ScreenCenterOf(*up);
  ASSERT_TRUE(at);
  InputControl::Push({InputControl::RawKind::Down, 0, *at});
  engine->RunFrames(1);
  InputControl::Push({InputControl::RawKind::Up, 0, *at});
  engine->RunFrames(2);
  AgeGateManager* gate = scene().FindObjectOfType<AgeGateManager>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->ageTens(), 1) << "the share screen took the touch";
}

TEST_F(FrontEndFlowTest, TheSplashWaitsTwoSecondsThenOpensTheGame) {
  Open("splash");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kRespawnCounter, 0), 3);
  engine->RunFrames(2 * 60 - 3);
  EXPECT_EQ(scene().name(), "splash");
  engine->RunFrames(4);
  EXPECT_EQ(scene().name(), "levelScene");
}

TEST_F(FrontEndFlowTest, NoTouchReachesTheSceneTheOverlayIsGoingOverUntilTheNextUncovers) {
  // A returning player: no age gate, the main menu's Play on top.
  for (const char* key : {"ageEntered", "consent", "gdprSet", "ageAnalytics"}) Prefs::SetInt(key, 1);
  Prefs::SetInt("userAge", 25);
  Open();
  engine->RunFrames(30);
  const auto PlayUnder = [&](Vec2 at) {
    GameObject* play = scene().Find("PlayButton");
    return play && UISystem::current()->ButtonAt(at) == play->GetComponent<Button>();
  };
  ASSERT_NE(UISystem::current(), nullptr);
  const std::optional<Vec2> at = UISystem::current()->ScreenCenterOf(*scene().Find("PlayButton"));
  ASSERT_TRUE(at);
  ASSERT_TRUE(PlayUnder(*at));

  Menu()->StartOver();  // the cover goes up, then the scene reloads behind it
  engine->RunFrames(1);
  EXPECT_FALSE(PlayUnder(*at)) << "a touch goes through the cover going up";
  engine->RunFrames(40);
  EXPECT_FALSE(PlayUnder(*at)) << "a touch goes through the cover";
  engine->RunFrames(60);
  ASSERT_FALSE(transistionCanvas::instance->covering());
  EXPECT_TRUE(PlayUnder(*at)) << "the new scene takes no touch";
}

TEST_F(FrontEndFlowTest, TheOverlayCallsBackOnceCoveredSurvivesTheReloadAndUncoversIt) {
  Open();
  transistionCanvas* overlay = transistionCanvas::instance.get();
  ASSERT_NE(overlay, nullptr);
  int calls = 0;
  float alphaAtCall = -1;
  overlay->StartTransitionIn([&] {
    ++calls;
    alphaAtCall = overlay->alpha();
  });
  const float start = overlay->ballVelocity().y;
  engine->RunFrames(1);
  EXPECT_FLOAT_EQ(overlay->ballVelocity().y, start - 60);  // per frame, whatever its length
  int frames = 1;
  for (; calls == 0 && frames < 60; ++frames) engine->RunFrames(1);
  EXPECT_NEAR(frames, 45, 1);  // 0.75 s: 0.5 s to cover, a quarter held
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(alphaAtCall, 1);
  engine->RunFrames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(overlay->covering());

  // The menu's start-over: the scene reloads behind the cover, and the new scene uncovers it.
  Menu()->StartOver();
  engine->RunFrames(2);
  EXPECT_EQ(transistionCanvas::instance.get(), overlay);
  engine->RunFrames(60);
  EXPECT_FALSE(overlay->covering());
  EXPECT_FLOAT_EQ(overlay->alpha(), 0);
  EXPECT_GE(overlay->ballStart().y, -300);
  EXPECT_LE(overlay->ballStart().y, 100);
  EXPECT_FLOAT_EQ(overlay->ballVelocity().y, 1300);
  int copies = 0;
  for (const auto& o : scene().objects())
    if (o->name() == "transitionCanvas" && !o->pendingRemoval()) ++copies;
  EXPECT_EQ(copies, 1);
}

}  // namespace
