/*
 * Turns the target references into raw pointers and hands them to Dress as one list.
 */
#include "presentation/baseSkinner.h"

#include "presentation/ThemeManager.h"

using namespace sky;

void baseSkinner::Awake() {
  std::vector<SpriteRenderer*> targets;
  targets.reserve(_targets.size());
  // Null entries stay in, because dropping one would shift the frame index of the targets after
  // it.
  for (const Ref<SpriteRenderer>& r : _targets) targets.push_back(r.get());
  ThemeManager::Dress(TargetType, targets);
}
