#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/animation/AnimationTriggerTarget.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace sky;

namespace {
class TriggerLog : public Component, public AnimationTriggerTarget {
 public:
  // The view is copied into an owned string, so the log stays readable after the caller's text is
  // gone.
  void SetTrigger(std::string_view name) override { triggers.emplace_back(name); }
  std::vector<std::string> triggers;
};

// The first point is the button's exact centre; the second lies left of its 260 edge and above its
// 590 edge.
constexpr Vec2 kOnButton{360, 640};
constexpr Vec2 kOffButton{100, 100};
}  // namespace

// A screen canvas with one 200x100 button in the middle (260..460 x 590..690) that counts clicks.
class UIButtonTest : public UITest {
 protected:
  // The base SetUp goes first because MakeCanvas needs its scene. One frame runs before a test
  // pushes its first touch.
  void SetUp() override {
    UITest::SetUp();
    canvas = &MakeCanvas();
    buttonObject = &MakeRect("play", *canvas, {200, 100});
    image = &buttonObject->AddComponent<Image>();
    button = &buttonObject->AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
    Frames(1);
  }
  // These only push the event; a frame must run before its effect can be checked. Two pushes
  // before one frame act as two fingers at once, told apart by the finger id.
  void Down(Vec2 p, int finger = 0) { InputControl::Push({InputControl::RawKind::Down, finger, p}); }
  void Move(Vec2 p, int finger = 0) { InputControl::Push({InputControl::RawKind::Move, finger, p}); }
  void Up(Vec2 p, int finger = 0) { InputControl::Push({InputControl::RawKind::Up, finger, p}); }
  // Presses at `down`, lifts at `up`; the gameplay touch count seen while the finger was down.
  int PressAndLift(Vec2 down, Vec2 up) {
    Down(down);
    Frames(1);
    // Read while the finger is still down: 0 means the UI kept the touch, 1 that gameplay saw it.
    int seen = Input::touchCount();
    Up(up);
    Frames(1);
    return seen;
  }
  UISystem& ui() { return engine->ui(); }

  GameObject* canvas = nullptr;
  GameObject* buttonObject = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UIButtonTest, PressAndLiftInsideClicksOnceAndHidesTheTouchFromGameplay) {
  // The lift is 90 pixels right of the press and 40 above it, but still inside the button, so the
  // two spots need not match.
  EXPECT_EQ(PressAndLift(kOnButton, {450, 600}), 0);
  EXPECT_EQ(clicks, 1);
  // Idle frames would show a click that fires again.
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui().heldCount(), 0);
}

TEST_F(UIButtonTest, DragThatLiftsOutsideDoesNotClick) {
  Down(kOnButton);
  Frames(1);
  Move(kOffButton);
  Frames(1);
  EXPECT_FALSE(button->pressed());  // the pressed look follows the finger
  EXPECT_EQ(Input::touchCount(), 0);  // still the button's touch
  Up(kOffButton);
  Frames(1);
  EXPECT_EQ(clicks, 0);

  // Back on before lifting: a click.
  Down(kOnButton);
  Frames(1);
  Move(kOffButton);
  Frames(1);
  Move(kOnButton);
  Frames(1);
  EXPECT_TRUE(button->pressed());
  Up(kOnButton);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, UnusableButtonsLetTheTouchThroughToGameplay) {
  struct Case {
    const char* what;
    void (*setUp)(Button&);
  };
  const Case cases[] = {
      {"button not interactable", [](Button& b) { b.interactable = false; }},
      {"group above not interactable",
       [](Button& b) { b.gameObject().transform().parent()->gameObject().AddComponent<CanvasGroup>().interactable = false; }},
      {"button disabled", [](Button& b) { b.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp(*button);
    Frames(1);
    // An unusable button must leave the touch to gameplay and also refuse a direct Click, so
    // neither path may raise the count.
    EXPECT_EQ(PressAndLift(kOnButton, kOnButton), 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui().Click(*buttonObject));
    EXPECT_EQ(clicks, 0);
    // Undo for the next case.
    button->interactable = true;
    button->SetEnabled(true);
    // The undo covers all three cases whichever one ran. A group left on the canvas would keep the
    // button unusable and let the next case pass without testing its own switch.
    if (auto* g = canvas->GetComponent<CanvasGroup>()) Component::Destroy(*g);
    Frames(1);
  }
}

TEST_F(UIButtonTest, OnlyTouchesThatBeginElsewhereReachGameplay) {
  Down(kOnButton, 0);
  Down(kOffButton, 1);
  Frames(1);
  // The button holds finger 0, so gameplay's list has one entry and its index 0 is finger 1.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  Up(kOnButton, 0);
  Up(kOffButton, 1);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(PressAndLift(kOffButton, kOnButton), 1);  // began elsewhere: never the button's
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, PanelOverTheButtonBlocksItUnlessItLetsTouchesThrough) {
  struct Case {
    const char* what;
    float alpha;
    bool blocksRaycasts;
    bool clicks;
  };
  const Case cases[] = {
      {"visible panel blocks", 1, true, false},
      {"faded-out panel still blocks", 0, true, false},
      {"panel that lets touches through", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made after the button under the same canvas, so it lies on top of it; StretchToParent then
    // makes it cover the canvas.
    GameObject& panel = MakeRect("panel", *canvas, {0, 0});
    panel.GetComponent<RectTransform>()->StretchToParent();
    panel.AddComponent<Image>();
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = c.alpha;
    group.blocksRaycasts = c.blocksRaycasts;
    clicks = 0;
    // A plain image stops the button but does not claim the touch, so gameplay sees 1 when the
    // panel blocks.
    EXPECT_EQ(PressAndLift(kOnButton, kOnButton), c.clicks ? 0 : 1);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    Component::Destroy(panel);
    Frames(1);
  }
}

TEST_F(UIButtonTest, TopmostCanvasWinsAndElementsInsideAButtonPressIt) {
  // Order 10 beats the fixture canvas's 0. This button spans 310..410 x 590..690 and its icon
  // 340..380 x 620..660, so a press at the centre lands on the icon, which has no button of its
  // own, and goes to the button above it in the tree.
  GameObject& over = MakeCanvas("over", RenderMode::ScreenSpace, 10);
  GameObject& other = MakeRect("other", over, {100, 100});
  other.AddComponent<Image>();
  auto& otherButton = other.AddComponent<Button>();
  int otherClicks = 0;
  otherButton.AddListener([&] { ++otherClicks; });
  GameObject& icon = MakeRect("icon", other, {40, 40});
  icon.AddComponent<Image>();
  icon.AddComponent<Text>("go").raycastTarget = false;  // text takes no touches by default anyway

  PressAndLift(kOnButton, kOnButton);  // on the icon, inside the top canvas's button
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(clicks, 0);
  PressAndLift({270, 600}, {270, 600});  // outside the top button: the lower canvas's button
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, PressShowsThePressedLookAndTrigger) {
  auto& log = buttonObject->AddComponent<TriggerLog>();
  button->pressedTrigger = "Pressed";
  Down(kOnButton);
  Frames(1);
  EXPECT_EQ(log.triggers, (std::vector<std::string>{"Pressed"}));
  EXPECT_EQ(image->transitionTint(), button->pressedTint);
  Up(kOnButton);
  Frames(1);
  EXPECT_EQ(image->transitionTint(), Color::White());
  // The tint is read a frame after each change of state, here with no touch involved.
  button->interactable = false;
  Frames(1);
  EXPECT_EQ(image->transitionTint(), button->disabledTint);
}

TEST_F(UIButtonTest, ListenersMayRemoveTheirObjectAndTheirListeners) {
  int later = 0;
  // This listener goes on using its captures after removing itself, so the running one must
  // outlive its removal.
  button->AddListener([&] {
    button->RemoveAllListeners();
    for (int i = 0; i < 8; ++i) button->AddListener([&] { ++later; });  // grows the list mid-walk
    Component::Destroy(*buttonObject);
  });
  // A Ref turns false once its object is destroyed, which the raw buttonObject could not show.
  Ref<GameObject> handle = buttonObject;
  PressAndLift(kOnButton, kOnButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 0);  // added during the click: not part of it
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(PressAndLift(kOnButton, kOnButton), 1);  // nothing there any more
  EXPECT_EQ(later, 0);
}

TEST_F(UIButtonTest, ButtonRemovedWhileHeldDoesNotClick) {
  Down(kOnButton);
  Frames(1);
  // The button goes between press and lift, so the UI has to let go of the finger without a click.
  Component::Destroy(*buttonObject);
  Frames(1);
  Up(kOnButton);
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui().heldCount(), 0);
}

TEST_F(UIButtonTest, ToolsFindAndClickButtonsByObject) {
  ASSERT_EQ(UISystem::current(), &ui());
  auto centre = ui().ScreenCenterOf(*buttonObject);
  ASSERT_TRUE(centre.has_value());
  EXPECT_EQ(*centre, kOnButton);
  // The listeners run inside Click itself: the count is right with no frame in between.
  EXPECT_TRUE(ui().Click(*buttonObject));
  EXPECT_EQ(clicks, 1);

  buttonObject->SetActive(false);
  EXPECT_FALSE(ui().ScreenCenterOf(*buttonObject).has_value());
  EXPECT_FALSE(ui().Click(*buttonObject));
  GameObject& floating = MakeCanvas("floating", RenderMode::WorldSpace);
  EXPECT_FALSE(ui().ScreenCenterOf(MakeRect("score", floating, {50, 50})).has_value());
}

// The screen canvases belong to the UI system of their own scene: a later engine's UI system
// gets none of the first scene's canvases, even those enabled after it was made, and a canvas
// that is switched off leaves its list.
TEST_F(UIButtonTest, ScreenCanvasesBelongToTheUISystemOfTheirScene) {
  EngineConfig config;
  config.render = false;
  auto other = std::make_unique<Engine>(config);
  Canvas& late = *MakeCanvas("late", RenderMode::ScreenSpace, -1).GetComponent<Canvas>();  // drawn under
  EXPECT_EQ(ui().ScreenCanvasesTopFirst(), (std::vector<Canvas*>{canvas->GetComponent<Canvas>(), &late}));
  EXPECT_TRUE(other->ui().ScreenCanvasesTopFirst().empty());
  EXPECT_EQ(other->ui().ButtonAt(kOnButton), nullptr);
  GameObject& top = other->scene().CreateObject("top");
  Canvas& joined = top.AddComponent<Canvas>();
  EXPECT_EQ(other->ui().ScreenCanvasesTopFirst(), std::vector<Canvas*>{&joined});
  top.SetActive(false);
  EXPECT_TRUE(other->ui().ScreenCanvasesTopFirst().empty());
  top.SetActive(true);
  other.reset();  // the scene goes with its engine, and the canvas with the scene
  EXPECT_EQ(ui().ButtonAt(kOnButton), button);
}

TEST_F(UIButtonTest, TargetsFoundInOneWalkAnswerWhatATouchAnywhereWouldPress) {
  // Two canvases: on top a button with an icon in it, a band under it that blocks, and a panel
  // whose group lets touches through; a locked group over a button on the lower canvas.
  GameObject& over = MakeCanvas("over", RenderMode::ScreenSpace, 10);
  GameObject& other = MakeRect("other", over, {100, 100});
  other.AddComponent<Image>();
  other.AddComponent<Button>();
  MakeRect("icon", other, {40, 40}).AddComponent<Image>();
  GameObject& blocker = MakeRect("blocker", over, {720, 300}, {0, -200});  // just under the top button
  blocker.AddComponent<Image>();
  GameObject& through = MakeRect("through", over, {720, 1280});
  through.AddComponent<Image>();
  through.AddComponent<CanvasGroup>().blocksRaycasts = false;
  GameObject& locked = MakeRect("locked", *canvas, {300, 300}, {0, 400});
  locked.AddComponent<CanvasGroup>().interactable = false;
  GameObject& lockedButton = MakeRect("lockedButton", locked, {100, 100});
  lockedButton.AddComponent<Image>();
  lockedButton.AddComponent<Button>();
  Frames(1);
  const std::vector<UISystem::Target> targets = ui().Targets();
  EXPECT_GE(targets.size(), 4u);
  int pressable = 0;
  for (float x = 0; x <= 720; x += 8)
    for (float y = 0; y <= 1280; y += 8) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      Button* expected = ui().ButtonAt({x, y});
      ASSERT_EQ(UISystem::ButtonAt({x, y}, targets), expected);
      pressable += expected != nullptr;
    }
  EXPECT_GT(pressable, 0);  // the grid met both open buttons
}
