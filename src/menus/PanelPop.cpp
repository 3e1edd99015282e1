/*
 * Turns a canvas group's alpha into the panel's x and y scale every frame.
 */
#include "menus/PanelPop.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using namespace sky;

float PanelPop::ScaleAt(float alpha, float smallest) {
  const float a = std::clamp(alpha, 0.f, 1.f);
  // With smallest 0.92, alpha 0.5 eases to 0.875 and gives a scale of 0.99.
  const float eased = 1 - (1 - a) * (1 - a) * (1 - a);
  return smallest + (1 - smallest) * eased;
}

void PanelPop::LateUpdate() {
  if (!group) return;
  const float s = ScaleAt(group->alpha, smallest);
  transform().SetLocalScale({s, s, 1});
}
