#pragma once
// PendingChanges: values per key held in memory by a SettingsStore: above all the writes it
// could not save yet, kept until the file takes them: the newest value per key (or its
// deletion), and whether a DeleteAll came first. Reads look here before the file, so the game
// sees its own writes while they wait. (The store also keeps the values it last saw in one,
// to answer a read the file refuses.)
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

class PendingChanges {
 public:
  // A waiting value: an INTEGER or a TEXT, as the store keeps them.
  struct Value {
    bool isInt = false;
    std::int64_t number = 0;
    std::string text;
  };
  // nullopt: the key was deleted.
  using Entry = std::optional<Value>;

  // Records a write (or with nullopt a deletion), replacing an earlier one of the same key.
  void Set(std::string_view key, Entry value);
  // Records a DeleteAll: every waiting change goes, and every key the file holds reads as missing.
  void ClearAll();
  // Forgets everything (once it has been saved).
  void Clear();

  // The waiting entry for `key`, or nullptr when the file (or a waiting DeleteAll) decides.
  const Entry* Find(std::string_view key) const;
  // A DeleteAll waits: keys without an entry of their own are missing.
  bool clearsAll() const { return clearAll_; }
  // Changes waiting, a DeleteAll counting as one.
  int count() const { return int(entries_.size()) + (clearAll_ ? 1 : 0); }
  bool empty() const { return count() == 0; }
  // Every entry in key order (the order they are saved in, after the DeleteAll).
  const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
  bool clearAll_ = false;
};

}  // namespace sky
