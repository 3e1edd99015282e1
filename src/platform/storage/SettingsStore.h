#pragma once
// SettingsStore: the game's saved keys (best height, coins, volume, ...), one SQLite file
// `settings.db` in the data folder, table prefs(key TEXT PRIMARY KEY, value).
//
// A key has one type: the type of its last write. SetInt stores an INTEGER, SetString a TEXT.
// Reading a key with the other getter (GetInt on a TEXT, GetString on an INTEGER) returns the
// default, as does any other stored type or an integer outside the range of int.
//
// Every write is committed on its own (autocommit, WAL journal, synchronous=NORMAL), so a crash
// or a killed app keeps everything written before it. Nothing here throws or aborts: a damaged
// file is moved aside and replaced by a fresh one, an unusable folder falls back to an
// in-memory store, and a read or write that fails at run time is logged and dropped (a read
// then gives the default). Each of these writes one line through sky::Log::Warn; a run of
// failures in a row (a full disk hit every frame) writes only its first line.
//
// Not thread-safe: use one store from the game thread only.
#include <memory>
#include <string>
#include <string_view>

namespace sky {

class SettingsStore {
 public:
  // Opens (or creates) <folder>/settings.db, creating the folder if needed. Never returns
  // null: see the header comment for what happens when the file or folder is unusable.
  static std::unique_ptr<SettingsStore> Open(const std::string& folder);
  // A store that lives in memory only and logs nothing; lost when destroyed.
  static std::unique_ptr<SettingsStore> OpenInMemory();

  // Closes the database; all writes are already committed.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The stored integer, or defaultValue when the key is missing or not an INTEGER.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // The stored text, or defaultValue when the key is missing or not a TEXT.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;

  // Stores the key as an INTEGER, replacing any earlier value and type.
  void SetInt(std::string_view key, int value);
  // Stores the key as a TEXT (any bytes, embedded NULs kept), replacing any earlier value.
  void SetString(std::string_view key, std::string_view value);
  // Removes the key; a missing key is not an error.
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();

  // The database file in use; empty for an in-memory store.
  std::string path() const;
  // False for an in-memory store: nothing written survives the process.
  bool persistent() const;

 private:
  struct Impl;
  explicit SettingsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
