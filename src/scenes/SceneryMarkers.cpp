/*
 * Attaches skinner components that tie sprite renderers to a themed slot, either for one object, a
 * whole subtree, or a chosen list whose null entries are dropped.
 */
#include "scenes/SceneryMarkers.h"

#include "presentation/BrickGroupSkinner.h"
#include "presentation/Skinner.h"

using namespace sky;

namespace scenery {
namespace {
// The handles of the renderers that are there, in order.
std::vector<Ref<SpriteRenderer>> Handles(const std::vector<SpriteRenderer*>& parts) {
  // Dropping a null moves later entries up: {a, null, b} becomes {a, b}, which matters where theme
  // frames are matched by position.
  std::vector<Ref<SpriteRenderer>> out;
  for (SpriteRenderer* r : parts)
    if (r) out.push_back(*r);
  return out;
}
}  // namespace

void Mark(GameObject& o, SkinnerTypes slot) { o.AddComponent<Skinner>(slot); }

void MarkAll(GameObject& o, SkinnerTypes slot) {
  o.AddComponent<baseSkinner>(slot, Handles(o.GetComponentsInChildren<SpriteRenderer>(true)));
}

void MarkParts(GameObject& o, SkinnerTypes slot, const std::vector<SpriteRenderer*>& parts) {
  o.AddComponent<baseSkinner>(slot, Handles(parts));
}

void MarkBricks(GameObject& holder, const std::vector<GameObject*>& bricks) {
  std::vector<SpriteRenderer*> parts;
  for (GameObject* b : bricks)
    if (b) parts.push_back(b->GetComponent<SpriteRenderer>());
  // A brick without a sprite renderer is dropped by Handles as well.
  holder.AddComponent<BrickGroupSkinner>(SkinnerTypes::brick, Handles(parts));
}

}  // namespace scenery
