/*
 * Keeps one process-wide list of overlays and runs the prepare and draw passes over it in the same
 * sorted order.
 */
#include "platform/render/ScreenOverlays.h"

#include "platform/core/OrderedList.h"

namespace sky {
namespace {
// Built on first use, so an overlay added during static initialisation still finds it.
OrderedList<ScreenOverlay>& List() {
  static OrderedList<ScreenOverlay> list;
  return list;
}
}  // namespace

void ScreenOverlays::Add(ScreenOverlay* o) { List().Add(o); }
void ScreenOverlays::Remove(ScreenOverlay* o) { List().Remove(o); }

namespace {
// Ascending, so the highest order lands on top: 10 and 0 draw as 0, then 10.
std::vector<ScreenOverlay*> InDrawingOrder() {
  return List().Sorted([](const ScreenOverlay& a, const ScreenOverlay& b) { return a.overlayOrder() < b.overlayOrder(); });
}
}  // namespace

void ScreenOverlays::PrepareAll(Graphics& g) {
  for (ScreenOverlay* o : InDrawingOrder()) o->PrepareOverlay(g);
}

void ScreenOverlays::DrawAll(Graphics& g) {
  for (ScreenOverlay* o : InDrawingOrder()) o->DrawOverlay(g);
}

int ScreenOverlays::count() { return List().count(); }

}  // namespace sky
