/*
 * Spreads the active children that have a RectTransform evenly around x = 0 each frame, leaving
 * their y alone.
 */
#include "menus/OptionRow.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

using namespace sky;

void OptionRow::LateUpdate() {
  std::vector<RectTransform*> shown;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf())
      if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>()) shown.push_back(rect);
  // Three shown at spacing 280 start at -280 and stand at -280, 0 and 280. The test keeps the
  // unsigned size from wrapping when none is shown.
  const float first = -0.5f * spacing * float(shown.size() > 0 ? shown.size() - 1 : 0);
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = first + spacing * float(i);
}
