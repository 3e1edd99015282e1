/*
 * Answers what the enabled groups on an object and its ancestors add up to, climbing the parent
 * links afresh on every call and storing nothing.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

namespace sky {
namespace {
// Calls `fn(group)` for every enabled group from `object` up to the root; stops when fn
// returns false.
template <class Fn>
void ForEachGroupUp(const GameObject& object, Fn&& fn) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (const CanvasGroup* g = ComponentAs<CanvasGroup>(c.get()); g && g->enabled())
        if (!fn(*g)) return;
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
  float a = 1;
  ForEachGroupUp(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool on = true;
  // The assigned value is also the callback's result, so the first group that says no both stops
  // the climb and remains the answer. With no enabled group on the way, the answer is true.
  ForEachGroupUp(object, [&](const CanvasGroup& g) { return on = g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool on = true;
  ForEachGroupUp(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
  return on;
}

void CanvasGroup::WriteState(StateWriter& out) const {
  out.Field("alpha", alpha);
  out.Field("interactable", interactable);
  out.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace sky
