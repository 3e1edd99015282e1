#pragma once
// CanvasGroup: fades and locks a whole UI subtree. Its settings apply to its own object and
// everything under it: alphas multiply down the hierarchy, and an element is interactable
// (or a raycast target) only while every enabled group above it says so. A group with
// alpha 0 still blocks touches unless blocksRaycasts is off: fading a panel out does not by
// itself let touches through it.
#include "platform/core/Component.h"

namespace sky {

class CanvasGroup : public Component {
 public:
  float alpha = 1;             // 0..1, multiplies the drawn alpha of everything under it
  bool interactable = true;    // buttons under it take touches
  bool blocksRaycasts = true;  // elements under it can be hit at all

  // The product of the enabled groups' alphas on `object` and its ancestors.
  static float AlphaAt(const GameObject& object);
  // Every enabled group on `object` and its ancestors is interactable.
  static bool InteractableAt(const GameObject& object);
  // Every enabled group on `object` and its ancestors blocks raycasts.
  static bool BlocksRaycastsAt(const GameObject& object);

  void WriteState(StateWriter& out) const override;
};

}  // namespace sky
