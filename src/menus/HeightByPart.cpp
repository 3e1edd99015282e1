/*
 * Chooses the height afresh each frame; an unset part counts as hidden.
 */
#include "menus/HeightByPart.h"

#include "platform/ui/RectTransform.h"

void HeightByPart::LateUpdate() {
  if (auto* rt = gameObject().GetComponent<sky::RectTransform>())
    rt->sizeDelta.y = part && part->activeSelf() ? tall : low;
}
