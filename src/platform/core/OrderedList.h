#pragma once
// OrderedList<T>: the registry behind the draw list and the screen overlays. Items add and
// remove themselves (each at most once); Sorted returns them by a caller's key, ties kept in
// the order the items were added, so drawing order never depends on memory addresses.
#include <algorithm>
#include <vector>

namespace sky {

template <class T>
class OrderedList {
 public:
  void Add(T* item) {
    if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item == item; }))
      entries_.push_back({item, ++seq_});
  }
  void Remove(T* item) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item == item; }),
                   entries_.end());
  }
  // The items ordered by `less`, then by when they were added.
  template <class Less>
  std::vector<T*> Sorted(Less less) const {
    std::vector<Entry> sorted = entries_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Entry& a, const Entry& b) { return less(*a.item, *b.item); });
    std::vector<T*> out;
    out.reserve(sorted.size());
    for (const Entry& e : sorted) out.push_back(e.item);
    return out;
  }
  int count() const { return int(entries_.size()); }

 private:
  struct Entry {
    T* item;
    long seq;
  };
  std::vector<Entry> entries_;  // in the order added
  long seq_ = 0;
};

}  // namespace sky
