/*
 * Routes touches to buttons over the registered screen canvases and remembers which button each
 * finger holds. A touch takes the first element hit, topmost canvas first, and climbs from it to
 * the nearest enabled Button. TouchBegan starts the press, TouchMoved tells the button whether the
 * finger is still on it, and TouchEnded ends the press and invokes the button if the finger lifts
 * there.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

namespace sky {
namespace {
// The system constructed last; destroying it leaves null here, not the one before it.
UISystem* gCurrent = nullptr;

// The nearest enabled Button on `object` or above it.
Button* EnclosingButton(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* b = ComponentAs<Button>(c.get()); b && b->enabled()) return b;
  return nullptr;
}

bool UnderScreenCanvas(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && canvas->enabled())
        return canvas->renderMode() == RenderMode::ScreenSpace;
  return true;  // laid out on a full screen
}

// The button a touch that meets `hit` presses, or nullptr.
Button* Pressed(const UIElement* hit) {
  if (!hit) return nullptr;
  Button* b = EnclosingButton(hit->gameObject());
  // A button that is not interactable still ends the climb, so the touch does not pass to a button
  // further up.
  return (b && b->IsInteractable()) ? b : nullptr;
}

bool Inside(const Button& b, Vec2 screen) { return RectTransform::FrameOf(b.gameObject()).Contains(screen); }
}  // namespace

UISystem::UISystem() { gCurrent = this; }
UISystem::~UISystem() {
  for (Canvas* canvas : canvases_) canvas->ui_ = nullptr;  // canvases outliving it leave nothing behind
  if (gCurrent == this) gCurrent = nullptr;
}
UISystem* UISystem::current() { return gCurrent; }

void UISystem::AddScreenCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

// The list holds plain pointers, so a canvas has to be taken out before it is destroyed.
void UISystem::RemoveScreenCanvas(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

std::vector<Canvas*> UISystem::ScreenCanvasesTopFirst() const {
  std::vector<Canvas*> out = canvases_;
  // Reversing a stable ascending sort puts the later added of two equal orders on top: A 0, B 1, C
  // 0 sorts to A, C, B and comes out as B, C, A.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::reverse(out.begin(), out.end());
  return out;
}

UIElement* UISystem::Raycast(Vec2 screen) const {
  for (Canvas* canvas : ScreenCanvasesTopFirst())
    if (UIElement* hit = canvas->Raycast(screen)) return hit;
  return nullptr;
}

Button* UISystem::ButtonAt(Vec2 screen) const { return Pressed(Raycast(screen)); }

std::vector<UISystem::Target> UISystem::Targets() const {
  std::vector<Target> out;
  for (Canvas* canvas : ScreenCanvasesTopFirst())
    canvas->ForEachTarget([&](UIElement& e, const RectTransform::Frame& f) {
      out.push_back({&e, f, Pressed(&e)});
      return false;
    });
  return out;
}

Button* UISystem::ButtonAt(Vec2 screen, const std::vector<Target>& targets) {
  // The first target under the point decides even when its button is null, so a plain panel
  // shields the buttons behind it.
  for (const Target& t : targets)
    if (t.frame.Contains(screen)) return t.button;
  return nullptr;
}

std::optional<Vec2> UISystem::ScreenCenterOf(const GameObject& object) const {
  if (!object.activeInHierarchy() || !UnderScreenCanvas(object)) return std::nullopt;
  return RectTransform::FrameOf(object).ScreenBounds().center();
}

// Does no hit test, so an element covering the button does not stop it, and the held fingers are
// left alone.
bool UISystem::Click(const GameObject& object) {
  Button* b = EnclosingButton(object);
  if (!b || !b->IsInteractable()) return false;
  b->BeginPress();
  b->EndPress();
  b->Invoke();
  return true;
}

bool UISystem::TouchBegan(int fingerId, Vec2 screen) {
  // A finger id that comes down again was forgotten without lifting (input reset): let go.
  for (const Held& h : held_)
    if (h.fingerId == fingerId && h.button) h.button->EndPress();
  held_.erase(std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.fingerId == fingerId; }),
              held_.end());
  Button* b = ButtonAt(screen);
  // With no record kept, later moves and the lift of this finger do nothing.
  if (!b) return false;
  held_.push_back({fingerId, b});
  b->BeginPress();
  return true;
}

void UISystem::TouchMoved(int fingerId, Vec2 screen) {
  for (Held& h : held_)
    if (h.fingerId == fingerId && h.button) h.button->SetHeld(Inside(*h.button, screen));
}

void UISystem::TouchEnded(int fingerId, Vec2 screen, bool cancelled) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.fingerId == fingerId; });
  if (it == held_.end()) return;
  Button* b = it->button.get();
  held_.erase(it);  // before the listeners run: they may press other buttons
  if (!b) return;
  b->EndPress();
  // Checked again at the lift, since the button may have changed or moved during the hold. Sliding
  // off and back on still counts; a cancelled touch only ends the press.
  if (!cancelled && b->IsInteractable() && Inside(*b, screen)) b->Invoke();
}

}  // namespace sky
