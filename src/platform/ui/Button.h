#pragma once
// Button: a control that runs its listeners when clicked: a touch that began on it (or on a
// raycast target inside it) and ended inside its rect. A drag that leaves and lifts outside
// does not click. Its target element (by default the Image on its object) is tinted darker
// while pressed and greyed while the button cannot be used. UISystem feeds it touches.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace sky {

class UIElement;

class Button : public Component {
 public:
  bool interactable = true;
  // Laid over the target's colour while pressed and while not interactable.
  Color pressedTint{0.72f, 0.72f, 0.72f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};
  // Raised on the first AnimationTriggerTarget component of this object when pressed ("" none).
  std::string pressedTrigger;
  // The element the tints go on; empty: the Image on this object.
  Ref<UIElement> targetGraphic;

  // Runs when a click completes, from inside the input pass at the start of a frame.
  // Listeners may remove objects, load scenes (both deferred to the end of the frame) and
  // add or remove listeners (the click in progress still calls the ones it started with).
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return int(listeners_.size()); }
  // Calls every listener once, in the order added.
  void Invoke();

  // interactable, enabled on an active object, and every canvas group above interactable.
  bool IsInteractable() const;
  // Held down by a finger that is still over it.
  bool pressed() const { return pressed_; }

  // --- For UISystem ---
  // A finger went down on the button: the pressed look and trigger.
  void BeginPress();
  // The holding finger moved on or off the button.
  void SetHeld(bool over) { pressed_ = over; }
  // The finger lifted (or was cancelled): the pressed look ends.
  void EndPress() { pressed_ = false; }

  void LateUpdate() override;
  void OnDisable() override;
  void WriteState(StateWriter& out) const override;

 private:
  UIElement* Target() const;

  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace sky
