#include "platform/core/FrameHooks.h"

#include <algorithm>

namespace sky {
namespace {
struct Hooks {
  std::vector<FrameHook*> list;
  bool walking = false;
  bool holes = false;
};
// Never destroyed: hooks held by other statics (the services' answer queue) remove
// themselves while the program exits, after this file's statics would have gone.
Hooks& H() {
  static Hooks* hooks = new Hooks;
  return *hooks;
}
}  // namespace

void FrameHooks::Add(FrameHook* hook) {
  auto& l = H().list;
  if (std::find(l.begin(), l.end(), hook) == l.end()) l.push_back(hook);
}

void FrameHooks::Remove(FrameHook* hook) {
  Hooks& h = H();
  auto it = std::find(h.list.begin(), h.list.end(), hook);
  if (it == h.list.end()) return;
  if (h.walking) {
    *it = nullptr;  // compacted after the pass
    h.holes = true;
  } else {
    h.list.erase(it);
  }
}

void FrameHooks::AdvanceAll(float dt) {
  Hooks& h = H();
  h.walking = true;
  const size_t n = h.list.size();
  for (size_t i = 0; i < n; ++i)
    if (FrameHook* hook = h.list[i]) hook->Advance(dt);
  h.walking = false;
  if (h.holes) {
    h.list.erase(std::remove(h.list.begin(), h.list.end(), nullptr), h.list.end());
    h.holes = false;
  }
}

int FrameHooks::count() { return int(std::count_if(H().list.begin(), H().list.end(), [](auto* p) { return p; })); }

}  // namespace sky
