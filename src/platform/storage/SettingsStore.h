#pragma once
// SettingsStore: the game's saved keys (best height, coins, volume, ...), one SQLite file
// `settings.db` in the data folder, table prefs(key TEXT PRIMARY KEY, value).
//
// A key has one type: the type of its last write. SetInt stores an INTEGER, SetString a TEXT.
// Reading a key with the other getter (GetInt on a TEXT, GetString on an INTEGER) returns the
// default, as does any other stored type or an integer outside the range of int; the first
// such read of a key logs one line naming the key, the type found and the default used.
//
// Every write is committed on its own (autocommit, WAL journal, synchronous=NORMAL), so a crash
// or a killed app keeps everything written before it. Nothing here throws or aborts:
// - Only a file SQLite reports as damaged (not a database, inconsistent pages, a failed
//   integrity check) is moved aside as settings.db.corrupt-<time> and replaced by a fresh one;
//   a file whose rows are whole and only an index is wrong has its indexes rebuilt instead
//   (one line says so), which keeps every value.
// - A file that may be read but not written (it, or its folder, is read-only) is read as it
//   is; every change waits in memory and reads see it, and one line says that progress cannot
//   be saved (cannotSave() has it for the screen).
// - A file that cannot be opened at all (no permission, a folder in its place, an unusable
//   data folder) is left exactly as it is; the store then lives in memory and one line says
//   that progress will not be saved.
// - Opening waits up to 2 s for a file another process holds; a file that can be read but is
//   still held past that is read as it is, and its changes wait (as below) until it is free.
//   One that cannot even be read yet is played from the defaults and opened at the first
//   retry that finds it free: its values then win over the changes the session made to the
//   same keys without having seen them (those count as lost), and the others are saved.
// - Closing counts every change it could not save (LostChanges), for the exit code.
// - A write the file refuses at run time (another process holds a lock past the busy
//   timeout, a full disk) is kept in memory: reads see it at once, and it is saved, with
//   every other waiting change in one transaction, as soon as the file is free again: the
//   running engine's frames and every store call try (at most every 200 ms, without waiting
//   for the lock), and so do Flush and closing the store. One line is logged when saving starts failing and one when it works again.
// - A read that fails gives the default (logged the same way).
// What still waits when the process is killed is lost; everything saved before it is kept.
//
// Not thread-safe: use one store from the game thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/PendingChanges.h"

namespace sky {

class SettingsStore {
 public:
  // Opens (or creates) <folder>/settings.db, creating the folder if needed. Never returns
  // null: see the header comment for what happens when the file or folder is unusable.
  static std::unique_ptr<SettingsStore> Open(const std::string& folder);
  // A store that lives in memory only and logs nothing; lost when destroyed.
  static std::unique_ptr<SettingsStore> OpenInMemory();

  // Saves what still waits (waiting up to a second for a lock, else one line says how many
  // changes were lost), then closes the database.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The stored integer, or defaultValue when the key is missing or not an INTEGER.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // The stored text, or defaultValue when the key is missing or not a TEXT.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;

  // Every key holding an INTEGER or a TEXT, in key order, with its value as a read would see
  // it (changes still waiting included). A session's recording starts from these.
  std::vector<std::pair<std::string, PendingChanges::Value>> Entries() const;

  // Stores the key as an INTEGER, replacing any earlier value and type.
  void SetInt(std::string_view key, int value);
  // Stores the key as a TEXT (any bytes, embedded NULs kept), replacing any earlier value.
  void SetString(std::string_view key, std::string_view value);
  // Removes the key; a missing key is not an error.
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();

  // Runs `changes` and saves every change it makes in one transaction: a process killed at
  // any moment leaves the file with all of them or none (a purchase delivered and marked
  // delivered, say). Reads inside see the changes at once. When the file refuses them they
  // wait together, as any refused change does.
  void SaveTogether(const std::function<void()>& changes);

  // Tries at once to save every change still waiting in memory (waiting up to the busy
  // timeout for a lock). True when nothing waits any more.
  bool Flush();
  // Changes refused by the file and not yet saved (a DeleteAll counts as one).
  int waitingChanges() const;

  // The database file in use; empty for an in-memory store.
  std::string path() const;
  // False for an in-memory store, or one whose file refuses writing: nothing written
  // survives the process.
  bool persistent() const;
  // For a store opened on a file that no change can reach (read-only, or unusable and
  // replaced by memory): "progress cannot be saved: " and why, for the player. Else empty.
  std::string cannotSave() const;

  // Changes that stores opened with Open could not save before closing, over the process
  // (an in-memory store's never count): progress the session lost. A process-wide count,
  // since the session's report is written after its store has closed; it is never reset.
  static int LostChanges();

 private:
  struct Impl;
  explicit SettingsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
