#pragma once
// OrderedList<T>: the registry behind the draw list and the screen overlays. Items add and
// remove themselves (each at most once); Sorted returns them by a caller's key, ties kept in
// the order the items were added, so drawing order never depends on memory addresses.
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace sky {

template <class T>
class OrderedList {
 public:
  void Add(T* item) {
    if (!index_.emplace(item, entries_.size()).second) return;
    entries_.push_back({item, ++seq_});
  }
  // Leaves a hole where the item was (thousands of sprites come and go with the floors, so no
  // search and no shifting of the rest); the holes are closed up once they are half the list.
  void Remove(T* item) {
    auto it = index_.find(item);
    if (it == index_.end()) return;
    entries_[it->second].item = nullptr;
    index_.erase(it);
    if (++holes_ > 32 && 2 * holes_ > entries_.size()) CloseHoles();
  }
  // The items ordered by `less`, then by when they were added.
  template <class Less>
  std::vector<T*> Sorted(Less less) const {
    std::vector<Entry> sorted;
    sorted.reserve(index_.size());
    for (const Entry& e : entries_)
      if (e.item) sorted.push_back(e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Entry& a, const Entry& b) { return less(*a.item, *b.item); });
    std::vector<T*> out;
    out.reserve(sorted.size());
    for (const Entry& e : sorted) out.push_back(e.item);
    return out;
  }
  int count() const { return int(index_.size()); }

 private:
  struct Entry {
    T* item;  // null where an item was removed
    long seq;
  };

  void CloseHoles() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.item; }),
                   entries_.end());
    for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].item] = i;
    holes_ = 0;
  }

  std::vector<Entry> entries_;                // in the order added
  std::unordered_map<const T*, size_t> index_;  // where each item stands in entries_
  size_t holes_ = 0;
  long seq_ = 0;
};

}  // namespace sky
