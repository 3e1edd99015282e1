#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/TextParsing.h"
#include "platform/storage/DamagedFile.h"
#include "platform/storage/PendingChanges.h"

namespace sky {
namespace fs = std::filesystem;

namespace {

#if defined(__EMSCRIPTEN__)
// In the browser the data folder is memory copied to IndexedDB between frames (see
// web/pre.js): one file that is whole after every commit is what such a copy can keep, so the
// rollback journal, deleted at each commit, and no write-ahead log beside the database.
constexpr const char* kJournal = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
#else
constexpr const char* kJournal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
#endif

constexpr const char* kFileName = "settings.db";
constexpr const char* kFromMemory = "playing on from memory: progress will not be saved";
// Long enough to ride out a checkpoint by another connection, short enough that a frame
// never stalls noticeably when the file is held elsewhere.
constexpr int kBusyTimeoutMs = 100;
// While changes wait in memory, how often a store call tries again to save them (without
// waiting for a lock: a locked file must not stall every frame).
constexpr auto kRetryInterval = std::chrono::milliseconds(200);
// How long closing the store waits for a lock to save what is still waiting.
constexpr int kCloseTimeoutMs = 1000;

// Why a connection could not be made, which decides whether the file is moved aside.
enum class Failure {
  None,
  Damaged,     // SQLite says so: not a database, inconsistent pages, a failed integrity check
  Unavailable  // anything else (no permission, a folder in its place, read-only, held by
               // another process, ...): the file may be fine, so it is never touched
};

struct Attempt {
  Failure failure = Failure::None;
  std::string reason;
};

Failure Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Failure::Damaged;
    default:
      return Failure::Unavailable;
  }
}

const char* TypeName(int sqlType) {
  switch (sqlType) {
    case SQLITE_INTEGER: return "INTEGER";
    case SQLITE_FLOAT: return "REAL";
    case SQLITE_TEXT: return "TEXT";
    case SQLITE_BLOB: return "BLOB";
    default: return "NULL";
  }
}

using Pending = PendingChanges::Value;

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

}  // namespace

// While changes wait, the store is also a frame hook, so a running game tries to save them
// every frame (RetrySometimes keeps it to one attempt per interval), not only when it next
// happens to read or write a key.
struct SettingsStore::Impl : FrameHook {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  std::string path;
  // Set once a failure is logged, cleared (with one line) when the store works again: a lock
  // held for a while, or a full disk hit every frame, writes two lines, not thousands.
  bool failing = false;
  // Changes the file refused, read back before the file until they are saved.
  PendingChanges pending;
  // The value of each key as last read or written: a read the file refuses (another process
  // holding it exclusively) answers from here, so a read-modify-write of the coins never
  // starts again from the default.
  PendingChanges lastSeen;
  std::chrono::steady_clock::time_point lastRetry{};
  std::string lastError;  // SQLite's words for the latest refused change
  bool hooked = false;     // registered with FrameHooks while changes wait
  // Keys whose stored value was of the wrong type or range, already logged.
  std::set<std::string, std::less<>> warnedKeys;

  ~Impl() override {
    Unhook();
    if (Waiting()) {
      sqlite3_busy_timeout(db, kCloseTimeoutMs);
      if (!Flush())
        Log::Warn("settings: " + std::to_string(pending.count()) +
                  " changes could not be saved before closing (" + lastError + ")");
    }
    Close();
  }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
  }

  Attempt Fail(int code) {
    Attempt a{Classify(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    Close();
    return a;
  }

  // Opens `file` (empty: memory), checks it, and prepares every statement the store uses.
  Attempt Connect(const std::string& file) {
    const bool memory = file.empty();
    int rc = sqlite3_open_v2(memory ? ":memory:" : file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    if (!memory && sqlite3_db_readonly(db, "main") == 1) {
      Close();
      return {Failure::Unavailable, "the file is read-only"};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known good, closing must not checkpoint: that would copy the -wal
    // into a damaged file and delete it, destroying the newest writes kept for a bug report.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A file of garbage opens fine; the first read of it is what fails (SQLITE_NOTADB). The
    // full check, not the quick one: a key index out of step with its table passes the quick
    // check, and then the first write of such a key fails, and every later one with it.
    std::string verdict;
    rc = Verdict("PRAGMA integrity_check", verdict);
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

    rc = sqlite3_exec(db,
                      kJournal,
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);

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
    path = file;
    return {};
  }

  // Runs a check pragma; `verdict` gets its first row ("ok" for a healthy file). Returns
  // SQLITE_ROW, or the error that stopped it (SQLITE_NOTADB for a file of garbage).
  int Verdict(const char* pragma, std::string& verdict) {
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

  bool Waiting() const { return !pending.empty(); }

  void Advance(float) override { RetrySometimes(); }
  void Hook() {
    if (!hooked) FrameHooks::Add(this);
    hooked = true;
  }
  void Unhook() {
    if (hooked) FrameHooks::Remove(this);
    hooked = false;
  }

  // The first failure of a run logs one line; later ones stay quiet until Recovered.
  void Failed(std::string_view action, std::string_view key, std::string_view tail = {}) {
    if (failing) return;
    failing = true;
    std::string line = "settings: could not ";
    line.append(action);
    if (!key.empty()) line.append(" ").append(text::Quote(key));
    line.append(" (").append(tail.empty() ? sqlite3_errmsg(db) : lastError.c_str()).append(")").append(tail);
    Log::Warn(line);
  }

  void Recovered(std::size_t saved) {
    if (!failing) return;
    failing = false;
    Log::Info(saved > 0 ? "settings: saving works again; " + std::to_string(saved) + " kept changes saved"
                        : std::string("settings: the file works again"));
  }

  // Steps a bound read once; returns SQLITE_ROW, SQLITE_DONE, or an error already logged.
  // The caller reads any row before calling Finish.
  int StepRead(sqlite3_stmt* stmt, std::string_view key) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      if (!Waiting()) Recovered(0);
      return rc;
    }
    Failed("read", key);
    return rc;
  }

  static void Finish(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

  // Binds and runs one change; false when the file refused it.
  bool Apply(std::string_view key, const std::optional<Pending>& value) {
    sqlite3_stmt* stmt = value ? set : del;
    BindText(stmt, 1, key);
    if (value && value->isInt) sqlite3_bind_int64(stmt, 2, value->number);
    if (value && !value->isInt) BindText(stmt, 2, value->text);
    return Done(stmt);
  }

  bool ApplyClearAll() { return Done(delAll); }

  // Runs a bound change; false (with lastError set) when the file refused it.
  bool Done(sqlite3_stmt* stmt) {
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) lastError = sqlite3_errmsg(db);
    Finish(stmt);
    return ok;
  }

  // Saves every waiting change in one transaction, so the file never holds half of them.
  // True when nothing is left waiting.
  bool Flush() {
    if (!Waiting()) return true;
    lastRetry = std::chrono::steady_clock::now();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      lastError = sqlite3_errmsg(db);
      return false;
    }
    bool ok = !pending.clearsAll() || ApplyClearAll();
    for (const auto& [key, value] : pending.entries()) {
      if (!ok) break;
      ok = Apply(key, value);
    }
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      lastError = sqlite3_errmsg(db);
      ok = false;
    }
    if (!ok) {
      if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    const std::size_t saved = std::size_t(pending.count());
    pending.Clear();
    Unhook();
    Recovered(saved);
    return true;
  }

  // A store call while changes wait: tries again now and then, without waiting for a lock.
  void RetrySometimes() {
    if (!Waiting() || std::chrono::steady_clock::now() - lastRetry < kRetryInterval) return;
    sqlite3_busy_timeout(db, 0);
    Flush();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
  }

  // Every write comes here: straight to the file, or to the waiting changes when the file
  // refuses it (or earlier changes still wait, which must be saved first).
  void Change(std::string_view key, std::optional<Pending> value, std::string_view action) {
    lastSeen.Set(key, value);
    if (!Waiting()) {
      if (Apply(key, value)) {
        Recovered(0);
        return;
      }
      Failed(action, key, "; keeping changes in memory until they can be saved");
      lastRetry = std::chrono::steady_clock::now();
      Hook();
    }
    pending.Set(key, std::move(value));
    RetrySometimes();
  }

  void ChangeAll() {
    lastSeen.Clear();
    if (!Waiting()) {
      if (ApplyClearAll()) {
        Recovered(0);
        return;
      }
      Failed("delete all settings", {}, "; keeping changes in memory until they can be saved");
      lastRetry = std::chrono::steady_clock::now();
      Hook();
    }
    pending.ClearAll();
    RetrySometimes();
  }

  // What a read of `key` finds: a value, nothing, or a stored type the store never writes.
  struct Found {
    PendingChanges::Entry value;
    int otherType = 0;  // SQLITE_FLOAT, SQLITE_BLOB or SQLITE_NULL found in the file
  };

  Found Read(std::string_view key) {
    RetrySometimes();
    if (const PendingChanges::Entry* waiting = pending.Find(key)) return {*waiting};
    if (pending.clearsAll()) return {};
    Found found;
    BindText(get, 1, key);
    const int rc = StepRead(get, key);
    if (rc == SQLITE_ROW) {
      const int type = sqlite3_column_type(get, 0);
      if (type == SQLITE_INTEGER) {
        found.value = Pending{true, sqlite3_column_int64(get, 0), {}};
      } else if (type == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
        found.value = Pending{false, 0, std::string(text, std::size_t(sqlite3_column_bytes(get, 0)))};
      } else {
        found.otherType = type;
      }
    }
    Finish(get);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      lastSeen.Set(key, found.value);
    } else if (const PendingChanges::Entry* seen = lastSeen.Find(key)) {
      found.value = *seen;
    }
    return found;
  }

  // A read found a value the getter cannot return: one line per key, then the default.
  void WrongValue(std::string_view key, const std::string& found, const std::string& fallback) {
    if (!warnedKeys.emplace(key).second) return;
    Log::Warn("settings: " + text::Quote(key) + " holds " + found + "; read as the default " + fallback);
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
  if (a.failure == Failure::Damaged) {
    line = "settings: " + file.string() + " was damaged (" + a.reason + ")";
    std::string error;
    const std::string aside = DamagedFile::MoveAside(file, error);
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
    // Perhaps a healthy file the game may not open or write: it stays exactly as it is.
    line = "settings: " + file.string() + " cannot be used (" + a.reason + ") and is left as it is; ";
  }
  Log::Warn(line + kFromMemory);
  auto memory = std::make_unique<Impl>();
  memory->Connect("");
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(memory)));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  Impl& m = *impl_;
  if (!m.get) return defaultValue;
  const Impl::Found found = m.Read(key);
  const auto wrong = [&](const std::string& what) { m.WrongValue(key, what, std::to_string(defaultValue)); };
  if (found.otherType) wrong(std::string(TypeName(found.otherType)) + ", not INTEGER");
  if (!found.value) return defaultValue;
  if (!found.value->isInt) {
    wrong("TEXT, not INTEGER");
    return defaultValue;
  }
  const std::int64_t v = found.value->number;
  if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  wrong(std::to_string(v) + ", beyond a 32-bit INTEGER");
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  Impl& m = *impl_;
  if (!m.get) return std::string(defaultValue);
  const Impl::Found found = m.Read(key);
  const auto wrong = [&](const std::string& what) { m.WrongValue(key, what, text::Quote(defaultValue)); };
  if (found.otherType) wrong(std::string(TypeName(found.otherType)) + ", not TEXT");
  if (!found.value) return std::string(defaultValue);
  if (found.value->isInt) {
    wrong("INTEGER, not TEXT");
    return std::string(defaultValue);
  }
  return found.value->text;
}

bool SettingsStore::HasKey(std::string_view key) const {
  Impl& m = *impl_;
  if (!m.get) return false;
  const Impl::Found found = m.Read(key);
  return found.value || found.otherType;
}

std::vector<std::pair<std::string, PendingChanges::Value>> SettingsStore::Entries() const {
  Impl& m = *impl_;
  std::vector<std::pair<std::string, PendingChanges::Value>> out;
  if (!m.get) return out;
  std::set<std::string> keys;
  if (!m.pending.clearsAll()) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(m.db, "SELECT key FROM prefs", -1, &all, nullptr) == SQLITE_OK)
      while (sqlite3_step(all) == SQLITE_ROW)
        if (const unsigned char* k = sqlite3_column_text(all, 0))
          keys.emplace(reinterpret_cast<const char*>(k), std::size_t(sqlite3_column_bytes(all, 0)));
    sqlite3_finalize(all);
  }
  for (const auto& [key, entry] : m.pending.entries()) keys.insert(key);
  for (const std::string& key : keys) {
    const Impl::Found found = m.Read(key);
    if (found.value) out.emplace_back(key, *found.value);
  }
  return out;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  if (!impl_->set) return;
  impl_->Change(key, Pending{true, value, {}}, "save");
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (!impl_->set) return;
  impl_->Change(key, Pending{false, 0, std::string(value)}, "save");
}

void SettingsStore::DeleteKey(std::string_view key) {
  if (!impl_->del) return;
  impl_->Change(key, std::nullopt, "delete");
}

void SettingsStore::DeleteAll() {
  if (!impl_->delAll) return;
  impl_->ChangeAll();
}

bool SettingsStore::Flush() { return impl_->set ? impl_->Flush() : true; }
int SettingsStore::waitingChanges() const {
  return impl_->pending.count();
}

std::string SettingsStore::path() const { return impl_->path; }
bool SettingsStore::persistent() const { return !impl_->path.empty(); }

}  // namespace sky
