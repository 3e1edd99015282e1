#include "platform/storage/internal/SettingsConnection.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace sky {
namespace {

#if defined(__EMSCRIPTEN__)
// In the browser the data folder is memory copied to IndexedDB between frames (see
// web/pre.js): one file that is whole after every commit is what such a copy can keep, so the
// rollback journal, deleted at each commit, and no write-ahead log beside the database.
constexpr const char* kJournal = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
#else
constexpr const char* kJournal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
#endif


// SQLite's answer for a connection that may read but must not write, or may not even read
// the -shm beside a WAL file (a read-only folder): the file itself may be fine to read.
bool ReadOnlyRefusal(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

SettingsConnection::Failure Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return SettingsConnection::Failure::Damaged;
    default:
      return SettingsConnection::Failure::Unavailable;
  }
}

}  // namespace

bool SettingsConnection::Busy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int SettingsConnection::BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

void SettingsConnection::Close() {
  for (sqlite3_stmt** s : {&get, &set, &del, &delAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db);
  db = nullptr;
}

SettingsConnection::Attempt SettingsConnection::Fail(int code) {
  Attempt a{Classify(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code), Busy(code)};
  Close();
  return a;
}

SettingsConnection::Attempt SettingsConnection::Connect(const std::string& file, int waitMs) {
  const bool memory = file.empty();
  unwritable.clear();
  schemaDue = false;
  int rc = sqlite3_open_v2(memory ? ":memory:" : file.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  if (!memory && sqlite3_db_readonly(db, "main") == 1) unwritable = "settings.db is read-only";
  sqlite3_busy_timeout(db, memory ? kBusyTimeoutMs : waitMs);
  // Until the file is known good, closing must not checkpoint: that would copy the -wal
  // into a damaged file and delete it, destroying the newest writes kept for a bug report.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // A file of garbage opens fine; the first read of it is what fails (SQLITE_NOTADB). The
  // full check, not the quick one: a key index out of step with its table passes the quick
  // check, and then the first write of such a key fails, and every later one with it.
  std::string verdict;
  rc = Verdict("PRAGMA integrity_check", verdict);
  if (rc != SQLITE_ROW && !memory && ReadOnlyRefusal(rc)) {
    // A read-only folder: SQLite may not make the -shm a WAL file needs. Read it without.
    Close();
    return ConnectReadOnly(file);
  }
  if (rc != SQLITE_ROW) return Fail(rc);
  if (verdict != "ok" && Verdict("PRAGMA quick_check", verdict) == SQLITE_ROW && verdict == "ok") {
    // Only an index is wrong, and the rows are whole: rebuilding the indexes keeps every value.
    if (sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK &&
        Verdict("PRAGMA integrity_check", verdict) == SQLITE_ROW && verdict == "ok")
      Log::Warn("settings: " + file + " had a damaged index; rebuilt it, every value kept");
    else
      verdict = "a damaged index that could not be rebuilt";
  }
  if (verdict != "ok") {
    Close();
    for (char& c : verdict) {
      if (c == '\n' || c == '\r') c = ' ';  // the report spans lines; the log wants one
    }
    return {Failure::Damaged, "integrity check: " + verdict};
  }

  if (unwritable.empty()) {
    rc = Schema();
    // Held by another process: the file is read as it is, and set up before the first save.
    schemaDue = rc != SQLITE_OK && Busy(rc);
    // No journal can be made beside it: a read-only folder.
    if (rc != SQLITE_OK && ReadOnlyRefusal(rc)) unwritable = "the data folder is read-only";
    else if (rc != SQLITE_OK && !schemaDue) return Fail(rc);
  }
  return Prepare(file);
}

int SettingsConnection::Schema() {
  const std::string schema = std::string(kJournal) + "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";
  return sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
}

// Reads a file whose folder refuses writing: read-only, then (no -shm to be had) as an
// immutable file, which is what a clean exit leaves (every change checkpointed).
SettingsConnection::Attempt SettingsConnection::ConnectReadOnly(const std::string& file) {
  unwritable = "the data folder is read-only";
  int rc = SQLITE_CANTOPEN;
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    sqlite3_open_v2(("file:" + file + "?" + mode).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string verdict;
    rc = Verdict("PRAGMA quick_check", verdict);
    if (rc == SQLITE_ROW && verdict == "ok") return Prepare(file);
    Close();
    if (rc == SQLITE_ROW) return {Failure::Unavailable, "it cannot be checked where it is: " + verdict};
  }
  return {Failure::Unavailable, sqlite3_errstr(rc)};
}

// Prepares every statement the store uses (a read-only file too: its changes are refused
// when they are run, and wait in memory).
SettingsConnection::Attempt SettingsConnection::Prepare(const std::string& file) {
  int rc = SQLITE_OK;
  const struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&get, "SELECT value FROM prefs WHERE key = ?1"},
      {&set, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&del, "DELETE FROM prefs WHERE key = ?1"},
      {&delAll, "DELETE FROM prefs"},
  };
  for (const auto& s : statements) {
    rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  path = file;
  return {};
}

int SettingsConnection::Verdict(const char* pragma, std::string& verdict) {
  verdict.clear();
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, pragma, -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(check);
  return rc;
}

void SettingsConnection::Swap(SettingsConnection& other) {
  std::swap(db, other.db);
  std::swap(get, other.get);
  std::swap(set, other.set);
  std::swap(del, other.del);
  std::swap(delAll, other.delAll);
  std::swap(path, other.path);
  std::swap(unwritable, other.unwritable);
  std::swap(schemaDue, other.schemaDue);
}

bool SettingsConnection::Holds(std::string_view key) {
  BindText(get, 1, key);
  const bool found = sqlite3_step(get) == SQLITE_ROW;
  sqlite3_reset(get);
  sqlite3_clear_bindings(get);
  return found;
}

}  // namespace sky
