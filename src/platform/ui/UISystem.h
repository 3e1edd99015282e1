#pragma once
// UISystem: gives touches to the screen-space UI. The engine owns one and registers it with
// Input as the touch capture. A finger that goes down is tested against the screen canvases
// from the topmost down; the first raycast target under it decides: when it is, or sits
// inside, an interactable Button, the touch belongs to that button until it lifts and never
// reaches gameplay; anything else (a panel, a disabled button, empty screen) leaves the
// touch to gameplay. A click runs the button's listeners when the finger lifts inside it.
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"
#include "platform/ui/RectTransform.h"

namespace sky {

class Button;
class Canvas;
class GameObject;
class UIElement;

class UISystem : public TouchCapture {
 public:
  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;
  // The engine's UI system (the latest one made), or nullptr. It is global for callers with
  // no engine in hand (the back key asks what a touch would press; the app's scripted clicks
  // and the agent find controls on screen); the engine makes it with its scene and it is
  // valid until the engine ends. Tests that hold the engine use Engine::ui() instead.
  static UISystem* current();

  // The enabled screen-space canvases it tests touches against, the one drawn last (topmost)
  // first. A canvas joins the UI system its scene was handed (Scene::UsePart) when it is
  // enabled and leaves it when switched off (Canvas does this).
  std::vector<Canvas*> ScreenCanvasesTopFirst() const;
  void AddScreenCanvas(Canvas& canvas);
  void RemoveScreenCanvas(Canvas& canvas);

  // The topmost element under `screen` that takes touches on any screen canvas, or nullptr.
  UIElement* Raycast(Vec2 screen) const;
  // The button a touch at `screen` would press (interactable), or nullptr.
  Button* ButtonAt(Vec2 screen) const;
  // What a touch would meet on the screen canvases, found in one walk of them: each element
  // Raycast tests, with its frame, in the order it tests them (the topmost first). For many
  // look-ups in one frame (the agent mode's controls) where each ButtonAt walks the canvases.
  struct Target {
    UIElement* element;
    RectTransform::Frame frame;
    Button* button;  // the one a touch meeting it presses, or nullptr
  };
  std::vector<Target> Targets() const;
  // ButtonAt(screen) over targets found by Targets() in the same frame.
  static Button* ButtonAt(Vec2 screen, const std::vector<Target>& targets);
  // The centre of the object's rect in logical screen pixels; nullopt when it is inactive or
  // under a world-space canvas (those take no touches).
  std::optional<Vec2> ScreenCenterOf(const GameObject& object) const;
  // Presses and releases the object's button at once (tools, scripted input); false when it
  // has none or it cannot be used.
  bool Click(const GameObject& object);
  // Buttons held by fingers right now.
  int heldCount() const { return int(held_.size()); }

  // --- TouchCapture (called by Input while it builds a frame's touches) ---
  bool TouchBegan(int fingerId, Vec2 screen) override;
  void TouchMoved(int fingerId, Vec2 screen) override;
  void TouchEnded(int fingerId, Vec2 screen, bool cancelled) override;

 private:
  struct Held {
    int fingerId;
    Ref<Button> button;
  };
  std::vector<Held> held_;
  std::vector<Canvas*> canvases_;  // in the order they were enabled (later ones draw later)
};

}  // namespace sky
