#pragma once
// The settings file seen from outside the store, as another program sees it: what it holds for
// a key, and a connection that holds it in a transaction.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace sky {

// What the file itself holds for the key, read by a connection of the test's own.
inline std::string RawValue(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_busy_timeout(db, 1000);
  sqlite3_stmt* stmt = nullptr;
  std::string value = "<missing>";
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

// Another connection holding the file, as a second copy of the game or a backup tool would:
// `how` IMMEDIATE holds the write lock (others may read), EXCLUSIVE in a rollback journal
// keeps out readers too.
class Blocker {
 public:
  explicit Blocker(const std::filesystem::path& file, const char* how = "IMMEDIATE") {
    sqlite3_open(file.c_str(), &db_);
    locked_ = sqlite3_exec(db_, (std::string("BEGIN ") + how).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Blocker() { Release(); }
  Blocker(const Blocker&) = delete;
  Blocker& operator=(const Blocker&) = delete;
  bool locked() const { return locked_; }
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

}  // namespace sky
