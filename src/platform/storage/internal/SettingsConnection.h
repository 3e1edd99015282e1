#pragma once
// SettingsConnection: the one SQLite connection of a SettingsStore and its statements, and how
// it is made: the file opened, checked (SQLite's full integrity check; an index out of step
// with its rows is rebuilt), set up (WAL journal, the prefs table) and its statements
// prepared. A file that may be read but not written is opened all the same (`unwritable`
// says why), so that what it holds is read. Only what Connect reports as Damaged may be
// moved aside by the caller; everything else is left as it is.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace sky {

class SettingsConnection {
 public:
  // Long enough to ride out a checkpoint by another connection, short enough that a frame
  // never stalls noticeably when the file is held elsewhere.
  static constexpr int kBusyTimeoutMs = 100;
  // How long opening waits for a file another process holds: a launch rides out a backup tool
  // or a second copy of the game closing, rather than play a session without its progress.
  static constexpr int kOpenWaitMs = 2000;

  // Why a connection could not be made, which decides whether the file is moved aside.
  enum class Failure {
    None,
    Damaged,     // SQLite says so: not a database, inconsistent pages, a failed integrity check
    Unavailable  // anything else (no permission, a folder in its place, held by another
                 // process, ...): the file may be fine, so it is never touched
  };
  struct Attempt {
    Failure failure = Failure::None;
    std::string reason;
    bool busy = false;  // another process holds the file: it may well be fine
  };

  SettingsConnection() = default;
  ~SettingsConnection() { Close(); }
  SettingsConnection(const SettingsConnection&) = delete;
  SettingsConnection& operator=(const SettingsConnection&) = delete;

  // Opens `file` (empty: memory), waiting up to `waitMs` for another process's lock, checks
  // it, and prepares every statement the store uses.
  Attempt Connect(const std::string& file, int waitMs = kOpenWaitMs);
  void Close();
  // Takes over `other`'s connection (and gives it this one's).
  void Swap(SettingsConnection& other);
  // The journal and the table the store writes through.
  int Schema();
  // Whether the file holds a value for `key` (false when it cannot tell).
  bool Holds(std::string_view key);

  // An empty string_view may carry a null pointer, which SQLite would bind as NULL.
  static int BindText(sqlite3_stmt* stmt, int index, std::string_view text);
  // SQLite's answer when another connection holds the file.
  static bool Busy(int code);

  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  std::string path;
  // Why no change can reach the file (it, or its folder, is read-only), or empty.
  std::string unwritable;
  // The file was readable but another process held it while it was to be set up (journal,
  // table): Schema is due before the first save.
  bool schemaDue = false;

 private:
  Attempt Fail(int code);
  Attempt ConnectReadOnly(const std::string& file);
  Attempt Prepare(const std::string& file);
  // Runs a check pragma; `verdict` gets its first row ("ok" for a healthy file). Returns
  // SQLITE_ROW, or the error that stopped it (SQLITE_NOTADB for a file of garbage).
  int Verdict(const char* pragma, std::string& verdict);
};

}  // namespace sky
