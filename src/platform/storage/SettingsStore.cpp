#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace sky {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kLostAtExit = "using in-memory settings, progress made now is lost at exit";
// Long enough to ride out a checkpoint by another connection, short enough that a frame
// never stalls noticeably when the file is held elsewhere.
constexpr int kBusyTimeoutMs = 100;

// Why a connection could not be made, which decides whether the file is moved aside.
enum class Failure {
  None,
  Damaged,     // the file is not a database, or its pages are inconsistent
  Unreadable,  // the file exists but cannot be opened at all
  Unavailable  // anything else: unwritable folder, file held by another process, ...
};

struct Attempt {
  Failure failure = Failure::None;
  std::string reason;
};

Failure Classify(int code, bool fileExists) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Failure::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return fileExists ? Failure::Unreadable : Failure::Unavailable;
    default:
      return Failure::Unavailable;
  }
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the damaged file to settings.db.corrupt-<time> (kept for a bug report) and clears
// its journal companions: a fresh file next to an old -wal or -journal would replay the old
// pages into it. Returns the new file name, or an empty string with `error` set.
std::string MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.filename().string() + ".corrupt-" + Timestamp();
  fs::path target = file.parent_path() / base;
  for (int n = 2; Exists(target); ++n) target = file.parent_path() / (base + "-" + std::to_string(n));

  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-journal"}) {
    fs::path companion = file.string() + suffix;
    if (!Exists(companion)) continue;
    fs::rename(companion, target.string() + suffix, ec);
    if (ec) fs::remove(companion, ec);
  }
  fs::remove(file.string() + "-shm", ec);  // only an index into the -wal; rebuilt on open
  return target.filename().string();
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

}  // namespace

struct SettingsStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  std::string path;
  // Set once a failure is logged, cleared by the next success: a full disk hit every frame
  // writes one line, not thousands.
  bool failing = false;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &has, &set, &del, &delAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
  }

  Attempt Fail(int code, bool fileExists) {
    Attempt a{Classify(code, fileExists), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    Close();
    return a;
  }

  // Opens `file` (empty: memory), checks it, and prepares every statement the store uses.
  Attempt Connect(const std::string& file) {
    const bool memory = file.empty();
    const bool existed = !memory && Exists(file);
    int rc = sqlite3_open_v2(memory ? ":memory:" : file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, existed);
    if (!memory && sqlite3_db_readonly(db, "main") == 1) {
      Close();
      return {Failure::Unavailable, "the file is read-only"};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known good, closing must not checkpoint: that would copy the -wal
    // into a damaged file and delete it, destroying the newest writes kept for a bug report.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A file of garbage opens fine; the first read of it is what fails (SQLITE_NOTADB).
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, existed);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return Fail(rc, existed);
    if (verdict != "ok") {
      Close();
      for (char& c : verdict) {
        if (c == '\n' || c == '\r') c = ' ';  // the report spans lines; the log wants one
      }
      return {Failure::Damaged, "integrity check: " + verdict};
    }

    rc = sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, existed);

    const struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } statements[] = {
        {&get, "SELECT value FROM prefs WHERE key = ?1"},
        {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&set, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&del, "DELETE FROM prefs WHERE key = ?1"},
        {&delAll, "DELETE FROM prefs"},
    };
    for (const auto& s : statements) {
      rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
      if (rc != SQLITE_OK) return Fail(rc, existed);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    path = file;
    return {};
  }

  // Steps a bound statement once; returns SQLITE_ROW, SQLITE_DONE, or an error already logged.
  // The caller reads any row before calling Finish.
  int Step(sqlite3_stmt* stmt, std::string_view action, std::string_view key) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      failing = false;
      return rc;
    }
    if (!failing) {
      std::string line = "settings: could not ";
      line.append(action);
      if (!key.empty()) line.append(" '").append(key).append("'");
      line.append(" (").append(sqlite3_errmsg(db)).append(")");
      Log::Warn(line);
      failing = true;
    }
    return rc;
  }

  static void Finish(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

  // Runs a statement that returns no value; used by every write.
  void Write(sqlite3_stmt* stmt, std::string_view action, std::string_view key) {
    Step(stmt, action, key);
    Finish(stmt);
  }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  auto impl = std::make_unique<Impl>();
  Attempt a = impl->Connect("");
  if (a.failure != Failure::None) Log::Warn("settings: no in-memory store either (" + a.reason + ")");
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);  // failure shows up as the open failing below
  const fs::path file = fs::path(folder) / kFileName;

  auto impl = std::make_unique<Impl>();
  Attempt a = impl->Connect(file.string());
  if (a.failure == Failure::None) return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));

  // Every outcome below ends in exactly one log line.
  std::string line;
  if (a.failure == Failure::Damaged || a.failure == Failure::Unreadable) {
    line = file.string() + (a.failure == Failure::Damaged ? " was damaged (" : " could not be read (") +
           a.reason + ")";
    std::string error;
    const std::string aside = MoveAside(file, error);
    if (aside.empty()) {
      line += " and could not be moved aside (" + error + "); ";
    } else {
      line += "; moved aside as " + aside + "; ";
      Attempt fresh = impl->Connect(file.string());
      if (fresh.failure == Failure::None) {
        Log::Warn(line + "starting with fresh settings");
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
      }
      line += "a fresh one could not be created (" + fresh.reason + "); ";
    }
  } else {
    line = "settings cannot be kept in " + file.string() + " (" + a.reason + "); ";
  }
  Log::Warn(line + kLostAtExit);
  auto memory = std::make_unique<Impl>();
  memory->Connect("");
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(memory)));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  Impl& m = *impl_;
  if (!m.get) return defaultValue;
  int result = defaultValue;
  BindText(m.get, 1, key);
  if (m.Step(m.get, "read", key) == SQLITE_ROW && sqlite3_column_type(m.get, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(m.get, 0);
    if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
  }
  Impl::Finish(m.get);
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  Impl& m = *impl_;
  std::string result(defaultValue);
  if (!m.get) return result;
  BindText(m.get, 1, key);
  if (m.Step(m.get, "read", key) == SQLITE_ROW && sqlite3_column_type(m.get, 0) == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(m.get, 0);
    result.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m.get, 0));
  }
  Impl::Finish(m.get);
  return result;
}

bool SettingsStore::HasKey(std::string_view key) const {
  Impl& m = *impl_;
  if (!m.has) return false;
  BindText(m.has, 1, key);
  bool found = m.Step(m.has, "read", key) == SQLITE_ROW;
  Impl::Finish(m.has);
  return found;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Impl& m = *impl_;
  if (!m.set) return;
  BindText(m.set, 1, key);
  sqlite3_bind_int64(m.set, 2, value);
  m.Write(m.set, "save", key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Impl& m = *impl_;
  if (!m.set) return;
  BindText(m.set, 1, key);
  BindText(m.set, 2, value);
  m.Write(m.set, "save", key);
}

void SettingsStore::DeleteKey(std::string_view key) {
  Impl& m = *impl_;
  if (!m.del) return;
  BindText(m.del, 1, key);
  m.Write(m.del, "delete", key);
}

void SettingsStore::DeleteAll() {
  Impl& m = *impl_;
  if (!m.delAll) return;
  m.Write(m.delAll, "delete all settings", {});
}

std::string SettingsStore::path() const { return impl_->path; }
bool SettingsStore::persistent() const { return !impl_->path.empty(); }

}  // namespace sky
