#pragma once
// SceneArrivals: what a reader of the scene that looks at it again and again (the agent mode's
// line, once a frame) needs to see only once: the objects made since its last look. The scene
// only ever appends an object, and each one's id is higher than any before it, so the objects
// made since are those at the end with an id above the highest one seen. A reader that keeps
// handles (Ref) to the few it cares about then follows them without walking the scene: a
// removed one's handle tests false. What it may keep of an arrival is what the object's build
// gave it (its tag, its components), which the game does not change afterwards.
#include <algorithm>

#include "platform/core/Scene.h"

namespace sky {

class SceneArrivals {
 public:
  // Calls `fn(object)` on each object of `scene` made since the last call, in scene order.
  // Asked about another scene than the last time (two engines at once), it starts over with
  // every object of that one and returns true: what the reader kept was of the other scene.
  template <class Fn>
  bool ForEachNew(const Scene& scene, Fn&& fn) {
    const bool over = &scene != scene_;
    if (over) {
      scene_ = &scene;
      lastId_ = 0;
    }
    const auto& objects = scene.objects();
    size_t from = objects.size();
    while (from > 0 && objects[from - 1]->instanceId() > lastId_) --from;
    for (size_t i = from; i < objects.size(); ++i) fn(*objects[i]);
    if (!objects.empty()) lastId_ = std::max(lastId_, objects.back()->instanceId());
    return over;
  }

 private:
  const Scene* scene_ = nullptr;
  long lastId_ = 0;  // ids are never reused, not even by a later engine's scene
};

}  // namespace sky
