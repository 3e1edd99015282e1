/*
 * Keeps the registered drawables and returns them in drawing order, back to front. Sorted compares
 * the layer first, then the order within the layer, then the sequence number given by Add. The
 * list holds plain pointers it does not own, so a drawable has to be removed before it is
 * destroyed.
 */
#include <algorithm>
#include <string>

#include "platform/Drawable.h"

namespace sky {
namespace {
struct Entry {
  Drawable* d;
  long seq;
};
std::vector<Entry>& List() {
  // Built on first use, so Add also works while other files' static objects are being constructed.
  static std::vector<Entry> list;
  return list;
}
long gSeq = 0;
}  // namespace

void DrawList::Add(Drawable* d) {
  auto& l = List();
  // Adding a drawable twice keeps its first entry and number. Removing and adding it again gives a
  // new number, which puts it in front of its equals.
  if (std::none_of(l.begin(), l.end(), [&](const Entry& e) { return e.d == d; })) l.push_back({d, ++gSeq});
}

void DrawList::Remove(Drawable* d) {
  auto& l = List();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Entry& e) { return e.d == d; }), l.end());
}

std::vector<Drawable*> DrawList::Sorted() {
  // Works on a copy, so the stored list stays in the order of adding.
  std::vector<Entry> sorted = List();
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    int la = a.d->sortingLayerIndex(), lb = b.d->sortingLayerIndex();
    if (la != lb) return la < lb;
    int oa = a.d->sortingOrder(), ob = b.d->sortingOrder();
    if (oa != ob) return oa < ob;
    return a.seq < b.seq;
  });
  std::vector<Drawable*> out;
  out.reserve(sorted.size());
  for (auto& e : sorted) out.push_back(e.d);
  return out;
}

int DrawList::count() { return int(List().size()); }

namespace {
// Back to front. "pc" holds the player's trail and effects, over the world, under the
// foreground props.
const std::vector<std::string_view> kLayers = {"Background", "Scenery", "Default", "Props", "Enemies", "pc",
                                               "Effects", "Foreground"};
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
  auto it = std::find(kLayers.begin(), kLayers.end(), name);
  // An unknown name falls back to "Default", index 2.
  if (it == kLayers.end()) it = std::find(kLayers.begin(), kLayers.end(), "Default");
  return int(it - kLayers.begin());
}

const std::vector<std::string_view>& SortingLayers::Names() { return kLayers; }

}  // namespace sky
