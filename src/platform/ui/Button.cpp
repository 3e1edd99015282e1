#include "platform/ui/Button.h"

#include "platform/animation/AnimationTriggerTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace sky {

void Button::Invoke() {
  // A listener may clear or extend the list; walk a copy.
  std::vector<std::function<void()>> calls = listeners_;
  for (auto& fn : calls)
    if (fn) fn();
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::BeginPress() {
  pressed_ = true;
  if (pressedTrigger.empty()) return;
  for (const auto& c : gameObject().components())
    if (auto* target = dynamic_cast<AnimationTriggerTarget*>(c.get())) {
      target->SetTrigger(pressedTrigger);
      return;
    }
}

UIElement* Button::Target() const {
  if (UIElement* t = targetGraphic.get()) return t;
  return gameObject().GetComponent<Image>();
}

// Before drawing, so a press that began this frame already shows.
void Button::LateUpdate() {
  UIElement* t = Target();
  if (!t) return;
  t->SetTransitionTint(!IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color::White());
}

void Button::OnDisable() {
  pressed_ = false;
  // A switched-off button leaves its image as the game set it.
  if (UIElement* t = Target()) t->SetTransitionTint(Color::White());
}

void Button::WriteState(StateWriter& out) const { out.Field("interactable", interactable); }

}  // namespace sky
