/*
 * Checks when a scene load takes effect, what survives it, and how focus and quit reach
 * components. The fixture registers two scenes by name: "first" holds a component that asks for
 * "second" in its first update. Watcher components write what happens to them into a global list
 * that is emptied before each test.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
std::vector<std::string> gEvents;
std::string gSceneRightAfterAsking;

class Watcher : public Component {
 public:
  // Reads its object's name, so the object must still be usable while OnDestroy runs.
  void OnDestroy() override { gEvents.push_back(gameObject().name() + " destroyed"); }
  void OnApplicationQuit() override { gEvents.push_back(gameObject().name() + " quit"); }
  void OnApplicationFocus(bool focused) override { gEvents.push_back(focused ? "focus" : "blur"); }
};

class Loader : public Component {
 public:
  void Update() override {
    // Asks once only, so that one load is requested in the loader's life.
    if (asked) return;
    asked = true;
    gameObject().scene().LoadScene("second");
    // Kept in a global because the loader itself goes away with its scene.
    gSceneRightAfterAsking = gameObject().scene().name();
  }
  bool asked = false;
};
}  // namespace

class SceneLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gEvents.clear();
    SceneRegistry::Register("first", [](Scene& s) {
      s.CreateObject("temporary").AddComponent<Watcher>();
      s.CreateObject("loader").AddComponent<Loader>();
    });
    SceneRegistry::Register("second", [](Scene& s) { s.CreateObject("fresh"); });
  }
};

TEST_F(SceneLoadTest, LoadTakesEffectAtEndOfFrameAndKeepsPersistentObjects) {
  ASSERT_TRUE(engine->LoadFirstScene("first"));
  GameObject& kept = scene().CreateObject("kept");
  kept.AddComponent<Watcher>();
  scene().DontDestroyOnLoad(kept);
  Frames(3);
  EXPECT_EQ(gSceneRightAfterAsking, "first");  // the load waited for the end of that frame
  EXPECT_EQ(scene().name(), "second");
  EXPECT_NE(scene().Find("kept"), nullptr);
  EXPECT_NE(scene().Find("fresh"), nullptr);
  EXPECT_EQ(scene().Find("temporary"), nullptr);
  // The kept object has a Watcher too, so a single entry means that it was not destroyed and
  // rebuilt.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"temporary destroyed"}));
  // The level's clock starts again at the load, at the end of the first of three frames, while
  // game time runs on.
  EXPECT_LT(Time::timeSinceLevelLoad(), Time::time());
  EXPECT_FALSE(scene().LoadScene("no such scene"));
}

TEST_F(SceneLoadTest, FocusAndQuitReachEveryComponent) {
  scene().CreateObject("a").AddComponent<Watcher>();
  Frames(1);
  engine->SetFocus(false);
  engine->SetFocus(true);
  engine->Shutdown();
  // Quit is announced before anything is destroyed, so handlers still find their objects in place.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"blur", "focus", "a quit", "a destroyed"}));
}

// The window loop leaves a load's own time out of the next frame by this flag.
TEST_F(SceneLoadTest, TheFrameThatLoadsASceneSaysSoAndOnlyThatOne) {
  ASSERT_TRUE(engine->LoadFirstScene("first"));
  Frames(1);  // the loader asks in this frame's update; the load ends it
  EXPECT_TRUE(engine->sceneLoadedLastFrame());
  Frames(1);
  EXPECT_FALSE(engine->sceneLoadedLastFrame());
}
