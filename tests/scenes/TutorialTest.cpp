// The tutorial of a first run, played through the real game scene: every sign carries a line
// of text, and the tutorial's cannon throws the knight onto the first floors of the climb,
// within the view the player fired it in; the player then climbs on its own up to the first
// boss. Regression: its cannon pointed straight up and threw the knight some 90 units, past
// the top of the view and past floors not yet built, and a newcomer met the first dragon
// seconds after Play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/render/Camera.h"
#include "platform/input/internal/InputControl.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/BareTower.h"
#include "scenes/GameSceneTest.h"
#include "scenes/Scenes.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {

class TutorialTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartEngine(false, true);
    Prefs::SetInt(PrefKeys::kPlayCount, 0);  // a first run
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    KeepTowerBare();  // the throw's own reach: no enemy to bounce off, nothing to die on
    engine->RunFrames(40);
  }
  GameObject* Root(const std::string& name) {
    for (const auto& o : engine->scene().objects())
      if (o->name() == name && !o->transform().parent() && !o->pendingRemoval()) return o.get();
    return nullptr;
  }
};

TEST_F(TutorialTest, EverySignHasALineOfText) {
  int floors = 0;
  for (const auto& o : engine->scene().objects()) {
    if (o->transform().parent() || o->name().rfind("tutorial", 0) != 0) continue;
    ++floors;
    const Transform* line = o->transform().Find("signLine");
    ASSERT_NE(line, nullptr) << o->name();
    const Text* text = line->gameObject().GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr) << o->name();
    EXPECT_FALSE(text->text.empty()) << o->name();
    EXPECT_GE(text->fontSize, 40) << o->name();  // readable on a phone
  }
  EXPECT_GE(floors, 6);
}

TEST_F(TutorialTest, TheCannonThrowsTheKnightOntoTheFirstFloorsOfTheClimb) {
  GameObject* water = Root("tutorialWater");
  ASSERT_NE(water, nullptr);
  GameObject* cannon = nullptr;
  for (Transform* child : water->transform().children())
    if (child->gameObject().CompareTag(Tags::DonkeyCannon)) cannon = &child->gameObject();
  ASSERT_NE(cannon, nullptr);
  pcControl& pc = *levelManager::instance->pc->GetComponent<pcControl>();
  pc.transform().SetPosition(cannon->transform().position());
  for (int i = 0; i < 10 && !pc.donkeyCannoning; ++i) engine->RunFrames(1);
  ASSERT_TRUE(pc.donkeyCannoning);
  engine->RunFrames(6 * 60);  // the view settles over the knight sitting in the cannon
  ASSERT_TRUE(pc.donkeyCannoning);
  // The view when the player fires: the throw stays inside it, so all it flies through was seen.
  const GameObject* camera = engine->scene().Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  const float viewTop = camera->transform().position().y + Camera::kDefaultOrthographicSize;
  const float muzzle = cannon->transform().position().y;
  const float firstFloor = water->transform().position().y + 15;  // (both may be swept later)
  InputControl::PushTap({360, 640}, 0, false);
  engine->RunFrames(2);
  ASSERT_FALSE(pc.donkeyCannoning);
  float top = muzzle;
  bool falling = false;  // past the top of its flight
  for (int frame = 0; frame < 300 && !(falling && pc.canJump); ++frame) {
    engine->RunFrames(1);
    top = std::max(top, pc.transform().position().y);
    falling = falling || (top > muzzle + 5 && pc.thisRigidbody->velocity().y < 0);
  }
  EXPECT_GT(top, muzzle + 30);         // over the tutorial, onto the climb
  EXPECT_LT(top + 5.8f, viewTop);      // its head never above what the view showed
  ASSERT_TRUE(pc.canJump);
  // It stands on one of the first floors of the climb, the first boss floor far above.
  EXPECT_GT(pc.transform().position().y, firstFloor - 1);
  EXPECT_LT(pc.transform().position().y, firstFloor + 4 * 15);
}

}  // namespace
