/*
 * Holds one process-wide list of the drawables and sorts it into drawing order, by layer index and
 * then by sortingOrder. Layer indexes come from a fixed table of names, whose order is the order
 * of drawing.
 */
#include <algorithm>
#include <string>

#include "platform/core/OrderedList.h"
#include "platform/render/Drawable.h"

namespace sky {
namespace {
OrderedList<Drawable>& List() {
  static OrderedList<Drawable> list;
  return list;
}
}  // namespace

void DrawList::Add(Drawable* d) { List().Add(d); }
void DrawList::Remove(Drawable* d) { List().Remove(d); }

std::vector<Drawable*> DrawList::Sorted() {
  return List().Sorted([](const Drawable& a, const Drawable& b) {
    int la = a.sortingLayerIndex(), lb = b.sortingLayerIndex();
    // Layers decide first: order 100 in "Default" (index 2) still draws before order 0 in "Props"
    // (index 3).
    return la != lb ? la < lb : a.sortingOrder() < b.sortingOrder();
  });
}

int DrawList::count() { return List().count(); }

namespace {
// Back to front. "pc" holds the player's trail and effects, over the world, under the
// foreground props.
const std::vector<std::string_view> kLayers = {"Background", "Scenery", "Default", "Props", "Enemies", "pc",
                                               "Effects", "Foreground"};
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
  auto it = std::find(kLayers.begin(), kLayers.end(), name);
  if (it == kLayers.end()) it = std::find(kLayers.begin(), kLayers.end(), "Default");
  return int(it - kLayers.begin());
}

const std::vector<std::string_view>& SortingLayers::Names() { return kLayers; }

}  // namespace sky
