#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/TriggerId.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
// Notes the messages that reach its object, with the frame each came in.
class Listener : public Component {
 public:
  explicit Listener(std::vector<std::string> names) : names_(std::move(names)) {}
  void Awake() override {
    // The name is captured by copy, so one handler per name can tell its messages apart in the
    // shared list.
    for (const auto& n : names_) BindMessage(n, [this, n] { heard.push_back({n, Time::frameCount()}); });
  }
  int Count(const std::string& name) const {
    int c = 0;
    for (const auto& h : heard) c += h.first == name;
    return c;
  }
  std::vector<std::pair<std::string, long>> heard;
  float alpha = 1;

 private:
  std::vector<std::string> names_;
};

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop);
}
}  // namespace

class AnimatorTest : public EngineTest {
 protected:
  // The tree fixes the paths clips use: "body/armL" is relative to the hero, and an empty path
  // means the hero itself. The listener sits on the hero too, because that is the object the
  // animator sends its event messages to.
  void SetUp() override {
    EngineTest::SetUp();
    hero = &scene().CreateObject("hero");
    GameObject& body = scene().CreateObject("body", &hero->transform());
    armL = &scene().CreateObject("armL", &body.transform());
    listener = &hero->AddComponent<Listener>(std::vector<std::string>{"A", "B", "PlayFootstep", "Switch"});
  }
  Animator& Animate(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    return hero->AddComponent<Animator>(controller);
  }
  // One frame of `dt` seconds (the engine caps it at a third of a second).
  void LongFrame(float dt) { engine->Frame(dt, engine->simulatedRealTime() + dt, false); }

  GameObject* hero = nullptr;
  GameObject* armL = nullptr;
  Listener* listener = nullptr;
  std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, ClipCurvesMoveChildrenAndBoundProperties) {
  // The binding is registered on the class, not on one clip, and comes before Animate because
  // names are already looked up when the animator is added.
  AnimationClip::BindProperty("test.alpha", [](GameObject& o, float v) { o.GetComponent<Listener>()->alpha = v; });
  auto wave = Clip("wave", 1, true);
  wave->AddKey("body/armL", "localPosition.x", 0, 0);
  wave->AddKey("body/armL", "localPosition.x", 1, 10);
  wave->AddKey("", "test.alpha", 0, 1);
  wave->AddKey("", "test.alpha", 0.5f, 0).SetInterpolation(CurveInterpolation::Step);
  wave->AddKey("", "localScale.y", 0, 2);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("wave", wave);
  Animator& a = Animate(c);

  // 15 frames are 0.25 s, a quarter of the way from 0 to 10. After 30 more the clip is at 0.75 s,
  // past the step key at 0.5 that sets alpha to 0.
  Frames(15);
  EXPECT_NEAR(armL->transform().localPosition().x, 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(listener->alpha, 1);  // a step curve holds until its next key
  EXPECT_FLOAT_EQ(hero->transform().localScale().y, 2);
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(armL->transform().localPosition().x, 7.5f, 1e-3f);
  EXPECT_FLOAT_EQ(listener->alpha, 0);
}

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingAcrossALongFrameAndAWrap) {
  auto run = Clip("run", 0.3f, true);
  // B is added before A although it comes later in the clip; events must still fire in order of
  // time, not of adding.
  run->AddEvent(0.25f, "B");
  run->AddEvent(0.1f, "A");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("run", run);
  Animate(c);

  Frames(12);  // 0.2 s: past A once, not yet at B
  EXPECT_EQ(listener->Count("A"), 1);
  EXPECT_EQ(listener->Count("B"), 0);
  LongFrame(1.f / 3.f);  // 0.2 -> 0.533: B, the wrap, then A again
  ASSERT_EQ(listener->heard.size(), 3u);
  EXPECT_EQ(listener->heard[1].first, "B");
  EXPECT_EQ(listener->heard[2].first, "A");
  Frames(60);  // one more second from 0.233 into the pass: B four more times, A three
  // From 0.233 the second ends at 1.233. A falls at 0.4, 0.7 and 1.0, and B at 0.25, 0.55, 0.85
  // and 1.15.
  EXPECT_EQ(listener->Count("A"), 2 + 3);
  EXPECT_EQ(listener->Count("B"), 1 + 4);
}

TEST_F(AnimatorTest, StateSwitchInsideAnEventStopsTheOldClipsEvents) {
  auto first = Clip("first", 1, true);
  // Both events share one time, so they fall due in the same frame. "Switch" was added first and
  // changes the state while the events are being sent; "A" must then be dropped, as its clip is no
  // longer playing.
  first->AddEvent(0.1f, "Switch");
  first->AddEvent(0.1f, "A");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("first", first);
  c->AddState("second", Clip("second", 1, true));
  Animator& a = Animate(c);
  listener->BindMessage("Switch", [&] { a.Play(StateId("second")); });
  Frames(10);
  EXPECT_TRUE(a.IsInState(StateId("second")));
  EXPECT_EQ(listener->Count("A"), 0);
}

TEST_F(AnimatorTest, TriggersAndExitTimeDriveTransitions) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("idle", Clip("idle", 1, true));
  c->AddState("jump", Clip("jump", 0.5f, false));
  c->AddState("fall", Clip("fall", 1, true));
  c->AddTransition("idle", "jump", "Jump");
  // An empty trigger with the last argument true means the transition waits for the end of the
  // clip and for nothing else.
  c->AddTransition("jump", "fall", "", true);
  c->AddTransition("fall", "idle", "Land");
  Animator& a = Animate(c);
  EXPECT_TRUE(a.IsInState(StateId("idle")));

  a.SetTrigger("Land");  // no transition out of idle uses it: it waits
  Frames(5);
  EXPECT_TRUE(a.IsInState(StateId("idle")));
  EXPECT_TRUE(a.IsTriggerSet("Land"));

  a.SetTrigger("Jump");
  Frames(1);
  EXPECT_TRUE(a.IsInState(StateId("jump")));
  EXPECT_FALSE(a.IsTriggerSet("Jump"));
  Frames(25);  // 0.42 s of a 0.5 s clip
  EXPECT_TRUE(a.IsInState(StateId("jump")));
  // That makes 36 frames since the jump began, or 0.6 s, which is past the 0.5 s clip. Both
  // remaining transitions are taken within these ten frames.
  Frames(10);
  EXPECT_TRUE(a.IsInState(StateId("idle")));  // jump ended -> fall, whose "Land" was already waiting
  EXPECT_FALSE(a.IsTriggerSet("Land"));
  EXPECT_EQ(a.currentStateName(), "idle");
}

TEST_F(AnimatorTest, AnyStateTriggerRestartsEvenTheCurrentState) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("idle", Clip("idle", 1, true));
  c->AddState("hurt", Clip("hurt", 1, false));
  c->AddAnyStateTransition("hurt", "Hit");
  Animator& a = Animate(c);
  a.SetTrigger("Hit");
  Frames(20);
  EXPECT_TRUE(a.IsInState(StateId("hurt")));
  // Raised by its id, declared once, the trigger takes the same transition; an id the
  // controller does not know changes nothing.
  a.SetTrigger(TriggerId("Miss"));
  Frames(1);
  EXPECT_FALSE(a.IsTriggerSet("Hit"));
  const float before = a.stateTime();
  a.SetTrigger(TriggerId("Hit"));
  EXPECT_TRUE(a.IsTriggerSet("Hit"));
  Frames(1);
  EXPECT_TRUE(a.IsInState(StateId("hurt")));
  EXPECT_LT(a.stateTime(), before);
}

TEST_F(AnimatorTest, PlayRestartsKnownStatesAndIgnoresUnknownOnes) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("idle", Clip("idle", 1, true));
  c->AddState("run", Clip("run", 1, true));
  Animator& a = Animate(c);
  a.Play(StateId("run"));
  Frames(20);
  EXPECT_NEAR(a.stateTime(), 20.f / 60.f, 1e-4f);
  a.Play(StateId("run"));
  EXPECT_TRUE(a.IsInState(StateId("run")));
  EXPECT_FLOAT_EQ(a.stateTime(), 0);
  // No state has this id: the current state is kept, and the log message names what was asked for.
  a.Play(StateId("sprint"));
  EXPECT_TRUE(a.IsInState(StateId("run")));
  EXPECT_NE(Log::Last().find("sprint"), std::string::npos);
}

// States are found by id, so two states must never share one: a second "run" is refused.
TEST_F(AnimatorTest, AStateWhoseIdIsTakenIsRefused) {
  auto c = std::make_shared<AnimatorController>();
  EXPECT_EQ(c->AddState("run", Clip("run", 1, true)), 0);
  // Refusal returns kNone and adds nothing, so the first clip keeps the id and its index 0.
  EXPECT_EQ(c->AddState("run", Clip("run2", 2, true)), AnimatorController::kNone);
  ASSERT_EQ(c->states().size(), 1u);
  EXPECT_EQ(c->StateIndex(StateId("run")), 0);
  EXPECT_EQ(c->states()[0].clip->name(), "run");
}

// Triggers are raised by id too: "glbvs" and "yacxa" hash alike, so the second is refused
// (its transition is not added) rather than firing on the first one's id.
TEST_F(AnimatorTest, ATriggerWhoseIdIsTakenIsRefused) {
  ASSERT_EQ(TriggerId("glbvs").id(), TriggerId("yacxa").id());
  auto c = std::make_shared<AnimatorController>();
  c->AddState("idle", Clip("idle", 1, true));
  c->AddState("a", Clip("a", 1, true));
  c->AddState("b", Clip("b", 1, true));
  EXPECT_TRUE(c->AddAnyStateTransition("a", TriggerId("glbvs")));
  EXPECT_TRUE(c->AddTransition("a", "idle", "glbvs"));  // the same name again is the same trigger
  EXPECT_FALSE(c->AddAnyStateTransition("b", TriggerId("yacxa")));
  EXPECT_FALSE(c->AddTransition("b", "idle", "yacxa"));
  EXPECT_NE(Log::Last().find("yacxa"), std::string::npos);
  EXPECT_EQ(c->triggers().size(), 1u);
  EXPECT_EQ(c->transitions().size(), 2u);
  EXPECT_EQ(c->TriggerIndex(TriggerId("glbvs")), 0);
}

TEST_F(AnimatorTest, SpeedTwoHalvesTheTimeToAnEvent) {
  auto run = Clip("run", 1, true);
  run->AddEvent(0.5f, "PlayFootstep");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("run", run);
  Animator& a = Animate(c);
  // 40 frames are 0.67 s: past the event at 0.5 s, expected near frame 30, and well short of its
  // second pass at 1.5 s.
  Frames(40);
  ASSERT_EQ(listener->Count("PlayFootstep"), 1);
  const long normal = listener->heard[0].second;

  a.speed = 2;
  a.Play(StateId("run"));
  // Recorded frames are absolute, so the second measurement subtracts the frame of the restart. At
  // double speed 0.5 s of clip takes 15 frames, and 20 frames reach 0.67 s of clip, again just one
  // pass.
  const long restart = Time::frameCount();
  Frames(20);
  ASSERT_EQ(listener->Count("PlayFootstep"), 2);
  const long fast = listener->heard[1].second - restart;
  EXPECT_NEAR(double(normal), 30.0, 1.0);
  EXPECT_NEAR(double(fast), 15.0, 1.0);
}

TEST_F(AnimatorTest, MissingPathsAndUnboundPropertiesAreSkippedWithAWarning) {
  auto clip = Clip("pose", 1, true);
  // The tree has no armR, so this key has no object to move.
  clip->AddKey("body/armR", "localPosition.x", 0, 3);
  clip->AddKey("body/armL", "localPositon.x", 0, 3);  // misspelt: nothing binds it
  clip->AddKey("body/armL", "localRotationZ", 0, 45);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("pose", clip);
  Animate(c);
  // Checked before any frame runs: the warning comes when the animator is added, not when the
  // curve is first applied.
  EXPECT_NE(Log::Last().find("localPositon.x"), std::string::npos);
  Frames(2);
  // The valid key on the same object still works, so one bad key doesn't disable the rest of the
  // clip.
  EXPECT_NEAR(armL->transform().localRotationZ(), 45, 1e-3f);
  EXPECT_FLOAT_EQ(armL->transform().localPosition().x, 0);
}
