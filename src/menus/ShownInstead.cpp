/*
 * Each frame, gives fallback the opposite of primary's own active flag.
 */
#include "menus/ShownInstead.h"

void ShownInstead::LateUpdate() {
  if (!primary || !fallback) return;
  const bool instead = !primary->activeSelf();
  if (fallback->activeSelf() != instead) fallback->SetActive(instead);
}
