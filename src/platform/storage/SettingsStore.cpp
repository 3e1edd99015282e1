#include "platform/storage/SettingsStore.h"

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
#include "platform/storage/internal/SettingsConnection.h"

namespace sky {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kFromMemory = "playing on from memory: progress will not be saved";
// What the player reads (on screen, and in the log) when no change can reach the file.
const std::string kCannotSave = "progress cannot be saved: ";
// While changes wait in memory, how often a store call tries again to save them (without
// waiting for a lock: a locked file must not stall every frame).
constexpr auto kRetryInterval = std::chrono::milliseconds(200);
// How long closing the store waits for a lock to save what is still waiting.
constexpr int kCloseTimeoutMs = 1000;
// Changes the stores of this process could not save before closing.
int gLostChanges = 0;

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
using Attempt = SettingsConnection::Attempt;
using Failure = SettingsConnection::Failure;


}  // namespace

// While changes wait, the store is also a frame hook, so a running game tries to save them
// every frame (RetrySometimes keeps it to one attempt per interval), not only when it next
// happens to read or write a key.
struct SettingsStore::Impl : FrameHook, SettingsConnection {
  // Opened on a file of the player's (not a store meant to live in memory): what cannot be
  // saved before closing is lost progress.
  bool fromFile = false;
  // The file another process held past the launch's wait, so that nothing of it could be
  // read: the store plays on from memory and tries to open it every retry. Empty otherwise.
  std::string lateFile;
  // Inside SaveTogether: changes wait in memory, to be saved in one transaction at its end.
  int together = 0;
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
    if (!lateFile.empty()) OpenLate(kCloseTimeoutMs);
    if (Waiting()) {
      sqlite3_busy_timeout(db, kCloseTimeoutMs);
      if (!Flush()) {
        Log::Warn("settings: " + std::to_string(pending.count()) +
                  " changes could not be saved before closing (" + lastError + ")");
        if (fromFile) gLostChanges += pending.count();
      }
    }
    Close();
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
    if (!unwritable.empty() || !lateFile.empty()) {
      lastError = unwritable.empty() ? "settings.db is held by another process" : unwritable;
      return false;
    }
    if (schemaDue) {
      if (Schema() != SQLITE_OK) {
        lastError = sqlite3_errmsg(db);
        return false;
      }
      schemaDue = false;
    }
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
    if ((!Waiting() && lateFile.empty()) || !unwritable.empty() || together > 0 ||
        std::chrono::steady_clock::now() - lastRetry < kRetryInterval)
      return;
    if (!lateFile.empty()) {
      lastRetry = std::chrono::steady_clock::now();
      if (!OpenLate(0)) return;
    }
    sqlite3_busy_timeout(db, 0);
    Flush();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
  }

  // Every write comes here: straight to the file, or to the waiting changes when the file
  // refuses it (or earlier changes still wait, which must be saved first).
  void Change(std::string_view key, std::optional<Pending> value, std::string_view action) {
    lastSeen.Set(key, value);
    if (!Waiting() && Direct()) {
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

  // Tries to open the file held since the launch (waiting up to `waitMs`); true once it is
  // open. Its values win over what the session changed without seeing them: a coin total
  // counted up from the default must not replace the one the player has. Those changes are
  // dropped and counted lost; changes to keys the file does not hold wait to be saved.
  bool OpenLate(int waitMs) {
    SettingsConnection file;
    const Attempt a = file.Connect(lateFile, waitMs);
    if (a.failure != Failure::None && a.busy) return false;
    if (a.failure != Failure::None) {
      Log::Warn("settings: " + lateFile + " cannot be used (" + a.reason + "); " + kFromMemory);
      unwritable = "settings.db cannot be used (" + a.reason + ")";
      lateFile.clear();
      return false;
    }
    int dropped = pending.clearsAll() ? 1 : 0;
    PendingChanges kept;
    for (const auto& [key, value] : pending.entries()) {
      if (file.Holds(key)) ++dropped;
      else kept.Set(key, value);
    }
    Swap(file);  // the memory store goes with `file`
    pending = std::move(kept);
    lastSeen.Clear();
    Log::Warn("settings: " + lateFile + " is free and read now" +
              (dropped ? "; " + std::to_string(dropped) + " changes made before it could be read give way to its values"
                       : std::string()));
    if (fromFile) gLostChanges += dropped;
    lateFile.clear();
    if (!Waiting()) Unhook();
    return true;
  }

  // Whether a change may go straight to the file. Otherwise it waits with the others: for
  // good when the file refuses writing, or until the file is set up (Flush does that first).
  bool Direct() {
    if (!unwritable.empty() || together > 0 || !lateFile.empty()) return false;
    if (!schemaDue) return true;
    Hook();  // the frames retry until the other process lets go
    return false;
  }

  void ChangeAll() {
    lastSeen.Clear();
    if (!Waiting() && Direct()) {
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
  // SQLite takes an empty file for an empty database: fresh settings, but not without a word.
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec)
    Log::Warn("settings: " + file.string() + " was empty (0 bytes); starting with fresh settings");

  const auto made = [](std::unique_ptr<Impl> impl) {
    impl->fromFile = true;
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
  };
  auto impl = std::make_unique<Impl>();
  Attempt a = impl->Connect(file.string());
  if (a.failure == Failure::None) {
    if (!impl->unwritable.empty())
      Log::Warn("settings: " + file.string() + " is read as it is; " + kCannotSave + impl->unwritable +
                " (changes are kept in memory until the game closes)");
    else if (impl->schemaDue)
      Log::Warn("settings: " + file.string() + " is held by another process (" + sqlite3_errmsg(impl->db) +
                "); its values are read, and changes wait in memory until it is free");
    return made(std::move(impl));
  }

  if (a.busy) {
    Log::Warn("settings: " + file.string() + " is held by another process (" + a.reason +
              ") and cannot be read yet; playing on from the defaults, and reading it as soon as it is free");
    auto late = std::make_unique<Impl>();
    late->Connect("");
    late->lateFile = file.string();
    late->lastRetry = std::chrono::steady_clock::now();
    late->Hook();
    return made(std::move(late));
  }

  // Every outcome below ends in exactly one log line.
  std::string line;
  std::string why;  // what the player is told
  if (a.failure == Failure::Damaged) {
    line = "settings: " + file.string() + " was damaged (" + a.reason + ")";
    std::string error;
    const std::string aside = DamagedFile::MoveAside(file, error);
    if (aside.empty()) {
      line += " and could not be moved aside (" + error + "); ";
      why = "settings.db is damaged and cannot be replaced (" + error + ")";
    } else {
      line += "; moved aside as " + aside + "; ";
      Attempt fresh = impl->Connect(file.string());
      if (fresh.failure == Failure::None) {
        Log::Warn(line + "starting with fresh settings");
        return made(std::move(impl));
      }
      line += "a fresh one could not be created (" + fresh.reason + "); ";
      why = "settings.db cannot be created (" + fresh.reason + ")";
    }
  } else {
    // Perhaps a healthy file the game may not open or write: it stays exactly as it is.
    line = "settings: " + file.string() + " cannot be used (" + a.reason + ") and is left as it is; ";
    why = "settings.db cannot be used (" + a.reason + ")";
  }
  Log::Warn(line + kFromMemory);
  auto memory = std::make_unique<Impl>();
  memory->Connect("");
  memory->unwritable = why;
  return made(std::move(memory));
}

int SettingsStore::LostChanges() { return gLostChanges; }

std::string SettingsStore::cannotSave() const {
  return impl_->unwritable.empty() ? std::string() : kCannotSave + impl_->unwritable;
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

void SettingsStore::SaveTogether(const std::function<void()>& changes) {
  Impl& m = *impl_;
  ++m.together;
  changes();
  if (--m.together > 0 || m.Flush() || !m.unwritable.empty()) return;
  m.Failed("save", {}, "; keeping changes in memory until they can be saved");
  m.lastRetry = std::chrono::steady_clock::now();
  m.Hook();
}

bool SettingsStore::Flush() { return impl_->set ? impl_->Flush() : true; }
int SettingsStore::waitingChanges() const {
  return impl_->pending.count();
}

std::string SettingsStore::path() const { return impl_->path; }
bool SettingsStore::persistent() const { return !impl_->path.empty() && impl_->unwritable.empty(); }

}  // namespace sky
