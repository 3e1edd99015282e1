/*
 * Keeps the registered overlays and draws them from the lowest overlayOrder to the highest, so
 * higher ones end up on top. The pointers are not owned: an overlay must be removed before it is
 * destroyed.
 */
#include "platform/ScreenOverlays.h"

#include <algorithm>

namespace sky {
namespace {
struct Entry {
  ScreenOverlay* o;
  long seq;
};
std::vector<Entry>& List() {
  static std::vector<Entry> list;
  return list;
}
long gSeq = 0;
}  // namespace

void ScreenOverlays::Add(ScreenOverlay* o) {
  auto& l = List();
  if (std::none_of(l.begin(), l.end(), [&](const Entry& e) { return e.o == o; })) l.push_back({o, ++gSeq});
}

void ScreenOverlays::Remove(ScreenOverlay* o) {
  auto& l = List();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Entry& e) { return e.o == o; }), l.end());
}

void ScreenOverlays::DrawAll(Graphics& g) {
  // Drawing from a copy lets an overlay add or remove entries while it draws; the change shows at
  // the next DrawAll.
  std::vector<Entry> sorted = List();
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    int oa = a.o->overlayOrder(), ob = b.o->overlayOrder();
    // Equal orders are drawn in the order they were added.
    return oa != ob ? oa < ob : a.seq < b.seq;
  });
  for (auto& e : sorted) e.o->DrawOverlay(g);
}

int ScreenOverlays::count() { return int(List().size()); }

}  // namespace sky
