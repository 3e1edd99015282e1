// The scene's small helpers: the pref-driven toggle, the one-by-one remover, the spinner,
// the event relay, the follower and the development animation tester.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateId.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/storage/Prefs.h"
#include "presentation/CheckIntPrefActiveToggle.h"
#include "presentation/FollowLight2d.h"
#include "presentation/TriggerSceneEvent.h"
#include "presentation/animationtester.h"
#include "presentation/optimizer.h"
#include "presentation/rotate.h"

using namespace sky;

using SmallBehavioursTest = EngineTest;

TEST_F(SmallBehavioursTest, PrefToggleShowsOnEqualityUnlessInverted) {
  GameObject& icon = scene().CreateObject("soundIcon");
  CheckIntPrefActiveToggle& toggle = icon.AddComponent<CheckIntPrefActiveToggle>();
  toggle.pref = "soundOn";
  toggle.value = 1;
  struct Case {
    int saved;  // -1: never saved
    bool invert, visible;
  };
  const Case cases[] = {{1, false, true}, {0, false, false}, {1, true, false},
                        {0, true, true},  {-1, false, false}, {-1, true, true}};
  for (const Case& c : cases) {
    if (c.saved < 0)
      Prefs::DeleteKey("soundOn");
    else
      Prefs::SetInt("soundOn", c.saved);
    toggle.invert = c.invert;
    icon.SetActive(!c.visible);  // the check must move it both ways
    toggle.Check();
    EXPECT_EQ(icon.activeSelf(), c.visible) << "saved " << c.saved << " invert " << c.invert;
  }
  // An empty key is never written: it reads 0.
  toggle.pref = "";
  toggle.value = 0;
  toggle.invert = false;
  toggle.Check();
  EXPECT_TRUE(icon.activeSelf());
}

TEST_F(SmallBehavioursTest, OptimizerRemovesOneObjectEveryFifthOfASecond) {
  GameObject& host = scene().CreateObject("optimizer");
  optimizer& opt = host.AddComponent<optimizer>();
  std::vector<Ref<GameObject>> objects;
  for (const char* name : {"a", "b", "c"}) objects.push_back(scene().CreateObject(name));
  opt.objectsToOptimize = objects;
  Frames(1);
  const double start = Time::time();
  opt.StartOptimize();
  opt.StartOptimize();  // a second run over the same list finds them gone one by one
  std::vector<double> goneAt(3, -1);
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    for (size_t i = 0; i < 3; ++i)
      if (!objects[i] && goneAt[i] < 0) goneAt[i] = Time::time() - start;
  }
  ASSERT_GE(goneAt[2], 0);
  // Removed at the end of the frame of each step: at once, 0.2 s and 0.4 s after the start.
  EXPECT_NEAR(goneAt[0], 1.0 / 60, 1e-3);
  EXPECT_NEAR(goneAt[1], 0.2, 1.0 / 60 + 1e-3);
  EXPECT_NEAR(goneAt[2], 0.4, 1.0 / 60 + 1e-3);
  EXPECT_TRUE(Ref<GameObject>(host));
  host.AddComponent<optimizer>().StartOptimize();  // an empty list does nothing
  Frames(2);
}

TEST_F(SmallBehavioursTest, RotateTurnsTwoDegreesEveryFrame) {
  GameObject& coin = scene().CreateObject("coin");
  coin.AddComponent<rotate>();
  coin.transform().SetLocalRotationZ(10);
  Frames(1);  // the first frame turns it too
  EXPECT_NEAR(coin.transform().localRotationZ(), 12, 1e-3);
  Frames(30);
  EXPECT_NEAR(coin.transform().localRotationZ(), 72, 1e-3);
}

TEST_F(SmallBehavioursTest, RelayMakesEveryBoundCallInOrderAndFollowerCopiesPosition) {
  GameObject& button = scene().CreateObject("button");
  TriggerSceneEvent& relay = button.AddComponent<TriggerSceneEvent>();
  std::string calls;
  relay.sceneEvents.Add([&] { calls += "a"; });
  relay.sceneEvents.Add([&] { calls += "b"; });
  relay.Trigger();
  relay.Trigger();
  EXPECT_EQ(calls, "abab");

  GameObject& target = scene().CreateObject("target");
  GameObject& light = scene().CreateObject("light");
  light.AddComponent<FollowLight2d>().toFollow = target;
  target.transform().SetPosition({4, -7, 3});
  Frames(1);
  EXPECT_EQ(light.transform().position(), Vec3(4, -7, 3));
  Component::Destroy(target);
  Frames(2);  // a vanished target leaves it where it was
  EXPECT_EQ(light.transform().position(), Vec3(4, -7, 3));
}

TEST_F(SmallBehavioursTest, AnimationTesterPlaysAStatePerDigitKey) {
  auto controller = std::make_shared<AnimatorController>();
  for (const char* state : {"idle", "pc_NewRun", "pc_NewJump", "pc_DoubleJump"}) controller->AddState(state, nullptr);
  GameObject& knight = scene().CreateObject("knight");
  Animator& anim = knight.AddComponent<Animator>(controller);
  knight.AddComponent<animationtester>().anim = anim;
  KeyboardControl::Reset();
  Frames(2);
  EXPECT_EQ(anim.currentStateName(), "idle");
  struct Case {
    KeyCode key;
    const char* state;
  };
  const Case cases[] = {{KeyCode::Alpha2, "pc_NewJump"},
                        {KeyCode::Alpha3, "pc_DoubleJump"},
                        {KeyCode::Alpha1, "pc_NewRun"},
                        {KeyCode::Alpha4, "pc_NewRun"}};  // other digits change nothing
  for (const Case& c : cases) {
    KeyboardControl::Press(c.key);
    Frames(1);
    EXPECT_EQ(anim.currentStateName(), c.state);
  }
  // Within one frame the tests go 1, 2, 3: the last key pressed in that order wins.
  KeyboardControl::Press(KeyCode::Alpha3);
  KeyboardControl::Press(KeyCode::Alpha1);
  Frames(1);
  EXPECT_EQ(anim.currentStateName(), "pc_DoubleJump");
  // A press is seen in one frame only.
  anim.Play(StateId{"idle"});
  Frames(1);
  EXPECT_EQ(anim.currentStateName(), "idle");
  KeyboardControl::Reset();
}
