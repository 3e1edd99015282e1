/*
 * Keeps one entry per key in a map, plus a flag for a DeleteAll that came before them.
 */
#include "platform/storage/PendingChanges.h"

namespace sky {

void PendingChanges::Set(std::string_view key, Entry value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) entries_.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

void PendingChanges::ClearAll() {
  entries_.clear();
  clearAll_ = true;
}

void PendingChanges::Clear() {
  entries_.clear();
  clearAll_ = false;
}

const PendingChanges::Entry* PendingChanges::Find(std::string_view key) const {
  auto it = entries_.find(key);
  // A waiting deletion gives a non-null pointer to an empty optional, unlike a key without an
  // entry.
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace sky
