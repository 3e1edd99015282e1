/*
 * Runs the settings store against real SQLite files and checks it from three sides: its own
 * getters, a separate raw connection to the file, and the log. The getters also answer from
 * changes that still wait in memory, so tests about saving read the file with RawValue or open the
 * store again. Lock tests hold the file with a Blocker, make changes, release it, and then let a
 * frame, a Flush or the closing of the store save them. Tests that need a process to die or to
 * give up root fork a child and read its exit status.
 */
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/RawSettings.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

// The process id and the test's name go into the folder name, so test processes running side by
// side do not share files. The helpers reach the file without the store, to damage it or to
// inspect what was left behind.
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    for (char& c : name) if (c == '/') c = '_';  // parameterized names carry a slash
    folder_ = fs::temp_directory_path() / ("skyclimb-settings-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    Log::SetEcho(true);
  }

  fs::path DbFile() const { return folder_ / "settings.db"; }

  // Lists the damaged files moved aside, looking only at the top of the folder. A copy's -wal is
  // skipped, so a main file and its -wal moved together count as one.
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // Runs SQL on the file through a connection of the test's own, bypassing the store.
  static void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // The ASSERT macros need a function returning void, and a failure here ends this helper, not
    // the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  static void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content, where writing alone would
    // cut the file to nothing. The file must already exist.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.is_open());
    f.seekp(offset);
    f.write(bytes.data(), std::streamsize(bytes.size()));
  }

  static std::string RandomBytes(size_t n) {
    // The fixed seed gives the same bytes on every run, so a failure on damaged data can be
    // repeated.
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = char(rng() & 0xff);
    return bytes;
  }

  fs::path folder_;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenWithTheirSqlType) {
  struct Case {
    std::string key;
    bool isInt;
    int number;
    std::string text;
  };
  // The cases cover the ends of the int range, UTF-8 text, empty keys and values, and quotes that
  // would break out of SQL put together as text. Strings with a zero byte carry their length (7
  // for the key, 3 for the value), as a plain literal would stop at that byte.
  const std::vector<Case> cases = {
      {"best_height", true, 1234, ""},
      {"min", true, INT_MIN, ""},
      {"max", true, INT_MAX, ""},
      {"name", false, 0, "Zo\xc3\xab \xe2\x98\x81"},
      {"empty", false, 0, ""},
      {std::string("nul\0key", 7), false, 0, std::string("a\0b", 3)},
      {"", true, 7, ""},
      {"x'); DROP TABLE prefs;--", false, 0, "'); DELETE FROM prefs; --"},
      {"\" OR 1=1 --", true, -5, ""},
  };
  {
    // The store closes at the end of this block, so the checks below can only be met from the
    // file.
    auto store = SettingsStore::Open(folder_.string());
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), DbFile().string());
    for (const Case& c : cases) {
      if (c.isInt) store->SetInt(c.key, c.number);
      else store->SetString(c.key, c.text);
    }
  }
  auto store = SettingsStore::Open(folder_.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Tells a stored value from a default: an empty string or a zero read back would not prove
    // that the row exists.
    ASSERT_TRUE(store->HasKey(c.key));
    if (c.isInt) EXPECT_EQ(store->GetInt(c.key, 99), c.number);
    else EXPECT_EQ(store->GetString(c.key, "default"), c.text);
  }

  // The file itself holds INTEGER and TEXT values, one row per key.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // Groups the rows by the type SQLite stored. The nine cases must give 5 integers and 4 texts; a
  // key stored twice would raise a count, and a number stored as text would move from one group to
  // the other.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), count(*) FROM prefs GROUP BY 1 ORDER BY 1", -1,
                               &stmt, nullptr),
            SQLITE_OK);
  std::vector<std::pair<std::string, int>> types;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // SQLite's text pointer is valid only until the next step, so the pair takes a copy in its
    // std::string.
    types.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_int(stmt, 1));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  EXPECT_EQ(types, (std::vector<std::pair<std::string, int>>{{"integer", 5}, {"text", 4}}));
}

TEST_F(SettingsStoreTest, DefaultsForMissingKeysAndOtherTypes) {
  auto store = SettingsStore::Open(folder_.string());
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetInt("missing", -3), -3);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");

  store->SetString("digits", "12");
  store->SetInt("count", 5);
  EXPECT_TRUE(store->HasKey("digits"));
  // SQLite itself would turn the text "12" into the number 12 when asked for an int. The store
  // must look at the stored type first and give the default 7.
  EXPECT_EQ(store->GetInt("digits", 7), 7);
  EXPECT_EQ(store->GetString("count", "none"), "none");

  // Values this build never writes (another version, a hand edit) read as the default too.
  store.reset();
  // Each value would come back as something else if SQLite's conversion were trusted: as ints,
  // 1099511627776 (2 to the 40th) is cut to its low 32 bits, which are 0, 2.5 becomes 2 and NULL
  // becomes 0. The default 42 cannot be mistaken for any of these.
  RawExec(DbFile(), "INSERT INTO prefs VALUES('huge', 1099511627776), ('real', 2.5), ('null', NULL)");
  store = SettingsStore::Open(folder_.string());
  for (const char* key : {"huge", "real", "null"}) {
    // HasKey asks for the row, not for a usable value, so even a key holding NULL is there.
    EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key, 42), 42) << key;
    EXPECT_EQ(store->GetString(key, "d"), "d") << key;
  }
}

TEST_F(SettingsStoreTest, OverwriteReplacesValueAndTypeAndDeletesRemoveKeys) {
  auto store = SettingsStore::Open(folder_.string());
  store->SetInt("coins", 10);
  store->SetInt("coins", 25);
  EXPECT_EQ(store->GetInt("coins"), 25);
  store->SetString("coins", "many");
  EXPECT_EQ(store->GetString("coins"), "many");
  EXPECT_EQ(store->GetInt("coins", -1), -1);

  store->SetInt("volume", 80);
  store->DeleteKey("coins");
  // Deleting a key that was never set must do nothing, and must leave volume as it is.
  store->DeleteKey("never_set");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("volume"), 80);

  store->SetString("skin", "red");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("volume"));
  EXPECT_FALSE(store->HasKey("skin"));
  // DeleteAll takes the values only; the store must still accept writes afterwards.
  store->SetInt("volume", 60);
  EXPECT_EQ(store->GetInt("volume"), 60);
}

TEST_F(SettingsStoreTest, WritesSurviveAProcessThatDiesWithoutClosing) {
  // The parent has no store open at this point, because a SQLite connection must not be carried
  // across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SettingsStore::Open(folder_.string());
    store->SetInt("best_height", 512);
    store->SetString("name", "Ada");
    (void)store.release();  // the store is never closed: only committed writes can survive
    // Leaves without running destructors or exit handlers, so nothing gets a late chance to save.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = SettingsStore::Open(folder_.string());
  EXPECT_EQ(store->GetInt("best_height"), 512);
  EXPECT_EQ(store->GetString("name"), "Ada");
}

// Three depths of damage: a file that is garbage throughout, one whose first 16 bytes no longer
// mark it as SQLite's, and one with a sound header whose table page is garbage. The last opens
// normally, so it is found only by looking beyond the header.
enum class Damage { RandomBytes, HeaderMagic, TablePage };
// Names each case in test names and in gtest's listings.
void PrintTo(Damage d, std::ostream* os) {
  switch (d) {
    case Damage::RandomBytes: *os << "RandomBytes"; return;
    case Damage::HeaderMagic: *os << "HeaderMagic"; return;
    case Damage::TablePage: *os << "TablePage"; return;
  }
}

class DamagedFileTest : public SettingsStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreIsUsed) {
  if (GetParam() == Damage::RandomBytes) {
    std::ofstream(DbFile(), std::ios::binary) << RandomBytes(8192);
  } else {
    {
      // The store has to be closed before the bytes are changed, or it could write over the damage
      // or leave rows in a -wal that hides it.
      auto store = SettingsStore::Open(folder_.string());
      for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
    }
    // prefs is the first table created, so its root is page 2 (bytes 4096..8191).
    if (GetParam() == Damage::HeaderMagic) Overwrite(DbFile(), 0, std::string(16, 'X'));
    else Overwrite(DbFile(), 4096, RandomBytes(4096));
  }

  auto store = SettingsStore::Open(folder_.string());
  ASSERT_TRUE(store->persistent());
  // In the two cases that start from a real store, key1 was saved before the damage. Its absence
  // shows that the new store is empty and not a partial rescue.
  EXPECT_FALSE(store->HasKey("key1"));
  EXPECT_EQ(CorruptCopies().size(), 1u);
  EXPECT_NE(Log::Last().find("was damaged"), std::string::npos) << Log::Last();
  EXPECT_NE(Log::Last().find("moved aside as settings.db.corrupt-"), std::string::npos) << Log::Last();
  EXPECT_EQ(Log::Last().find('\n'), std::string::npos) << Log::Last();

  store->SetInt("fresh", 1);
  store.reset();
  store = SettingsStore::Open(folder_.string());
  EXPECT_EQ(store->GetInt("fresh"), 1);
  // Still one copy: the second launch found the fresh file healthy and moved nothing.
  EXPECT_EQ(CorruptCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest,
                         testing::Values(Damage::RandomBytes, Damage::HeaderMagic, Damage::TablePage),
                         testing::PrintToStringParamName());

TEST_F(SettingsStoreTest, DamagedFileTakesItsWalAlong) {
  // A crash left the newest write in the -wal only; then the main file's header got damaged.
  const fs::path source = folder_ / "source";
  fs::create_directories(source);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((source / "settings.db").c_str(), &db), SQLITE_OK);
  // The TRUNCATE checkpoint moves 'old' into the main file and empties the -wal. 'ghost' is
  // written after it, so that row exists in the -wal alone.
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                         "INSERT INTO prefs VALUES('old', 1); PRAGMA wal_checkpoint(TRUNCATE);"
                         "INSERT INTO prefs VALUES('ghost', 2);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Both files are copied while the connection is still open, because closing the last connection
  // would fold the -wal into the main file and delete it.
  fs::copy_file(source / "settings.db", DbFile());
  fs::copy_file(source / "settings.db-wal", folder_ / "settings.db-wal");
  sqlite3_close(db);
  Overwrite(DbFile(), 0, std::string(16, 'X'));

  auto store = SettingsStore::Open(folder_.string());
  ASSERT_TRUE(store->persistent());
  EXPECT_FALSE(store->HasKey("old"));
  // A -wal left under its old name would lie next to the new settings.db, where SQLite looks for
  // that file's own -wal. The old write must not turn up in the fresh store.
  EXPECT_FALSE(store->HasKey("ghost"));
  ASSERT_EQ(CorruptCopies().size(), 1u);
  const fs::path copy = CorruptCopies()[0];
  ASSERT_TRUE(fs::exists(copy.string() + "-wal"));

  // The pair is kept whole for a bug report: with its header repaired it holds both writes.
  store.reset();
  // The header is 15 letters and a closing zero byte, 16 in all, exactly the bytes overwritten
  // above. The explicit length keeps the zero byte in the string.
  Overwrite(copy, 0, std::string("SQLite format 3\0", 16));
  ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // Two rows mean that SQLite replayed the -wal: 'old' comes from the main file and 'ghost' from
  // its companion. SQLite finds that companion by adding -wal to the database's name, so the two
  // names have to match.
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(SettingsStoreTest, AKeyIndexOutOfStepWithItsTableIsRebuiltKeepingEveryValue) {
  // Small pages put the key index alone on the last page; one key there is changed, as a
  // torn write might, so the index no longer finds that row. A quick check misses this, and
  // every write of the key would then fail.
  RawExec(DbFile(), "PRAGMA page_size=512; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                    "INSERT INTO prefs VALUES('coins', 120), ('selectedSkin', 'viking'), ('soundOn', 1);");
  std::string bytes;
  {
    std::ifstream in(DbFile(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The key's text is in the file twice, in the table's row and in the index. Searching from the
  // end finds the index entry, and the check below confirms that it lies in the last 512-byte
  // page.
  const std::size_t indexed = bytes.rfind("selectedSkin");
  ASSERT_NE(indexed, std::string::npos);
  ASSERT_GE(indexed, bytes.size() - 512) << "the index is the last page";
  // Offset 11 is the last of the key's 12 letters, so only the n changes. "selectedSkio" still
  // sorts between "coins" and "soundOn", which leaves the index well ordered and merely at odds
  // with its table.
  Overwrite(DbFile(), std::streamoff(indexed) + 11, "o");  // "selectedSkio": still in order

  auto store = SettingsStore::Open(folder_.string());
  ASSERT_TRUE(store->persistent());
  EXPECT_NE(Log::Last().find("rebuilt it, every value kept"), std::string::npos) << Log::Last();
  EXPECT_EQ(store->GetString("selectedSkin"), "viking");
  EXPECT_EQ(store->GetInt("coins"), 120);
  // Replacing this value is the write that the bad index would have refused. With no change left
  // waiting, it went into the file.
  store->SetString("selectedSkin", "ninja");
  EXPECT_EQ(store->waitingChanges(), 0);
  store.reset();
  store = SettingsStore::Open(folder_.string());
  EXPECT_EQ(store->GetString("selectedSkin"), "ninja");
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemory) {
  // A regular file where the folder should be: no user, not even root, can create it.
  std::ofstream(folder_ / "not_a_folder") << "x";
  auto store = SettingsStore::Open((folder_ / "not_a_folder" / "data").string());
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->path(), "");
  EXPECT_NE(Log::Last().find("progress will not be saved"), std::string::npos) << Log::Last();

  store->SetInt("best_height", 300);
  store->SetString("name", "Ada");
  EXPECT_EQ(store->GetInt("best_height"), 300);
  EXPECT_EQ(store->GetString("name"), "Ada");
}

TEST_F(SettingsStoreTest, AFolderNamedLikeTheFileIsLeftAsItIs) {
  fs::create_directories(DbFile());
  // Something inside the folder shows, at the end, that it was neither emptied nor replaced.
  std::ofstream(DbFile() / "keep.txt") << "mine";

  auto store = SettingsStore::Open(folder_.string());
  EXPECT_FALSE(store->persistent());
  EXPECT_NE(Log::Last().find("is left as it is; playing on from memory: progress will not be saved"),
            std::string::npos)
      << Log::Last();
  store->SetInt("coins", 4);
  EXPECT_EQ(store->GetInt("coins"), 4);
  // The store is closed before the folder is checked, so its closing is covered as well.
  store.reset();

  EXPECT_TRUE(fs::is_directory(DbFile()));
  EXPECT_TRUE(fs::exists(DbFile() / "keep.txt"));
  EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(SettingsStoreTest, AHealthyFileThatMayNotBeOpenedIsLeftAsItIs) {
  {
    auto store = SettingsStore::Open(folder_.string());
    store->SetInt("coins", 9);
  }
  // Without any permission the file cannot be opened, though its content is sound. The store must
  // not take that for damage and move the file aside.
  fs::permissions(DbFile(), fs::perms::none);
  // Root reads any file, so the open runs in a child that gives up root first.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    auto store = SettingsStore::Open(folder_.string());
    // One bit for each failed check, 7 at most, so the 10 for a failed change of user stays
    // distinct.
    int failures = 0;
    if (store->persistent()) failures |= 1;
    if (Log::Last().find("cannot be used") == std::string::npos ||
        Log::Last().find("progress will not be saved") == std::string::npos)
      failures |= 2;
    store->SetInt("coins", 5);
    if (store->GetInt("coins") != 5) failures |= 4;
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened, 2: wrong line, 4: memory store failed, 10: no setuid";

  EXPECT_TRUE(CorruptCopies().empty());
  fs::permissions(DbFile(), fs::perms::owner_read | fs::perms::owner_write);
  auto store = SettingsStore::Open(folder_.string());
  // Reads 9, saved before the file was closed off; the child's 5 lived in its memory only.
  EXPECT_EQ(store->GetInt("coins"), 9);
}

// Collects the log lines written while it lives.
class LogLines {
 public:
  explicit LogLines(fs::path file) : file_(std::move(file)) { Log::OpenFile(file_.string()); }
  ~LogLines() { Log::CloseFile(); }
  std::vector<std::string> Read() const {
    std::ifstream in(file_);
    std::vector<std::string> lines;
    // Drops everything up to the first "] ", so a line such as "[12:00] settings: x" is compared
    // as "settings: x" and the changing prefix does not matter.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find("] ") + 2));
    return lines;
  }

 private:
  fs::path file_;
};

TEST_F(SettingsStoreTest, WritesDuringAnotherConnectionsLockAreSavedWhenItEnds) {
  // Declared before the store, so it is destroyed after it and catches lines from opening to
  // closing. The exact list at the end therefore also proves that opening a new file says nothing.
  LogLines log(folder_ / "log.txt");
  auto store = SettingsStore::Open(folder_.string());
  store->SetInt("coins", 1);
  store->SetString("stale", "x");

  Blocker blocker(DbFile());
  ASSERT_TRUE(blocker.locked());
  for (int coin = 2; coin <= 6; ++coin) store->SetInt("coins", coin);  // the tutorial's five coins
  store->SetInt("highscore", 104);
  store->DeleteKey("stale");
  // The game reads its own writes while they wait; the file still has the old values.
  EXPECT_EQ(store->GetInt("coins"), 6);
  EXPECT_EQ(store->GetInt("highscore"), 104);
  EXPECT_FALSE(store->HasKey("stale"));
  // Seven calls were refused, but changes wait by key: the five coin writes leave one entry
  // holding 6, next to highscore and the deletion of stale.
  EXPECT_EQ(store->waitingChanges(), 3);
  EXPECT_EQ(RawValue(DbFile(), "coins"), "1");

  blocker.Release();
  // The next engine frame after the retry interval saves everything waiting, in one go,
  // with no store call needed.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  FrameHooks::AdvanceAll(1.f / 60);
  EXPECT_EQ(store->waitingChanges(), 0);
  EXPECT_EQ(RawValue(DbFile(), "coins"), "6");
  EXPECT_EQ(RawValue(DbFile(), "highscore"), "104");
  EXPECT_EQ(RawValue(DbFile(), "stale"), "<missing>");

  // One line when saving first fails and one when it works again, however many writes were refused
  // between. The 3 counts kept changes, not calls.
  EXPECT_EQ(log.Read(), (std::vector<std::string>{
                            "settings: could not save \"coins\" (database is locked); keeping changes in memory "
                            "until they can be saved",
                            "settings: saving works again; 3 kept changes saved"}));
}

TEST_F(SettingsStoreTest, WaitingChangesAreSavedOnFlushAndOnClose) {
  auto store = SettingsStore::Open(folder_.string());
  {
    Blocker blocker(DbFile());
    // Order matters here: the deletion must reach the file before coins = 7, or it would wipe the
    // newer value. It waits as one change, which with coins makes the 2 below.
    store->DeleteAll();
    store->SetInt("coins", 7);
    EXPECT_FALSE(store->Flush());  // still locked: nothing is lost, nothing is saved
    EXPECT_EQ(store->waitingChanges(), 2);
  }
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(RawValue(DbFile(), "coins"), "7");

  {
    Blocker blocker(DbFile());
    store->SetInt("coins", 8);
  }
  // No frame and no Flush runs after the lock ends, so closing the store is what saves the 8.
  store.reset();
  EXPECT_EQ(RawValue(DbFile(), "coins"), "8");
}

TEST_F(SettingsStoreTest, ChangesSavedTogetherReachTheFileAllAtOnce) {
  auto store = SettingsStore::Open(folder_.string());
  store->SetString("unfinished", "goldpack2");
  store->SaveTogether([&] {
    store->SetInt("coins", 530);
    EXPECT_EQ(store->GetInt("coins"), 530);  // read back at once
    // Read through another connection in the middle of the group, where the new value must not be
    // visible yet. A crash at this point would leave neither change, so the coins cannot be added
    // while the unfinished mark remains.
    EXPECT_EQ(RawValue(DbFile(), "coins"), "<missing>") << "saved before the others";
    store->DeleteKey("unfinished");
  });
  EXPECT_EQ(RawValue(DbFile(), "coins"), "530");
  EXPECT_EQ(RawValue(DbFile(), "unfinished"), "<missing>");

  // Refused by a held file, they wait together and are saved together.
  {
    Blocker blocker(DbFile());
    store->SaveTogether([&] {
      store->SetInt("coins", 1030);
      store->SetString("unfinished", "");
    });
    EXPECT_EQ(store->waitingChanges(), 2);
    EXPECT_EQ(RawValue(DbFile(), "coins"), "530");
  }
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(RawValue(DbFile(), "coins"), "1030");
  // An empty text is a stored value, which RawValue tells apart from a missing row.
  EXPECT_EQ(RawValue(DbFile(), "unfinished"), "");
}

TEST_F(SettingsStoreTest, HostileSavedValuesReadAsTheDefaultWithOneLinePerKey) {
  struct Case {
    std::string key;
    std::string sqlValue;
    bool asInt;  // read with GetInt (else GetString)
    std::string line;
  };
  // Covers each type SQLite can store in place of the wanted one, and integers outside the 32-bit
  // range; -2147483649 is one below INT_MIN. The key with a line break must be logged with the
  // break written out as \n, so that it still takes one line.
  const std::vector<Case> cases = {
      {"highscore", "'999'", true, "\"highscore\" holds TEXT, not INTEGER; read as the default 0"},
      {"real", "2.5", true, "\"real\" holds REAL, not INTEGER; read as the default 0"},
      {"blob", "x'00ff'", true, "\"blob\" holds BLOB, not INTEGER; read as the default 0"},
      {"null", "NULL", true, "\"null\" holds NULL, not INTEGER; read as the default 0"},
      {"huge", "1099511627776", true, "\"huge\" holds 1099511627776, beyond a 32-bit INTEGER; read as the default 0"},
      {"low", "-2147483649", true, "\"low\" holds -2147483649, beyond a 32-bit INTEGER; read as the default 0"},
      {"selectedSkin", "3", false, "\"selectedSkin\" holds INTEGER, not TEXT; read as the default \"knight\""},
      {"name", "x'41'", false, "\"name\" holds BLOB, not TEXT; read as the default \"knight\""},
      {"co\nins", "'1'", true, "\"co\\nins\" holds TEXT, not INTEGER; read as the default 0"},
  };
  {
    // Opened and closed only to have the store create the file and its table, which the raw
    // inserts below need.
    auto store = SettingsStore::Open(folder_.string());
  }
  for (const Case& c : cases) {
    std::string key;
    // Writes a line break as SQL's char(10), joined between two quoted parts: the key becomes 'co'
    // || char(10) || 'ins'.
    for (char ch : c.key) key += ch == '\n' ? std::string("' || char(10) || '") : std::string(1, ch);
    RawExec(DbFile(), "INSERT INTO prefs VALUES('" + key + "', " + c.sqlValue + ")");
  }

  LogLines log(folder_ / "log.txt");
  auto store = SettingsStore::Open(folder_.string());
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (int read = 0; read < 2; ++read) {  // the second read stays quiet
      if (c.asInt) EXPECT_EQ(store->GetInt(c.key), 0);
      else EXPECT_EQ(store->GetString(c.key, "knight"), "knight");
    }
    expected.push_back("settings: " + c.line);
  }
  // The next write replaces the value, which then reads back with no line.
  store->SetInt("highscore", 104);
  EXPECT_EQ(store->GetInt("highscore"), 104);
  // Each key was read twice but is expected once, and reading highscore after its new value adds
  // no line.
  EXPECT_EQ(log.Read(), expected);
}

TEST_F(SettingsStoreTest, PrefsUsesTheGivenStoreOrItsBuiltInOne) {
  // No store has been given yet, so this goes to the built-in one. The value stays there as a
  // marker while another store is in use.
  Prefs::SetInt("tool_key", 4);
  EXPECT_EQ(Prefs::GetInt("tool_key"), 4);

  auto store = SettingsStore::Open(folder_.string());
  // Prefs gets a plain pointer and the test keeps ownership, so the store must be taken out again,
  // as Use(nullptr) does below, before it is destroyed.
  Prefs::Use(store.get());
  EXPECT_FALSE(Prefs::HasKey("tool_key"));
  Prefs::SetString("name", "Ada");
  EXPECT_EQ(store->GetString("name"), "Ada");
  Prefs::SetInt("volume", 70);
  Prefs::DeleteKey("name");
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_EQ(Prefs::GetInt("volume"), 70);
  Prefs::DeleteAll();
  EXPECT_FALSE(store->HasKey("volume"));

  Prefs::Use(nullptr);
  // The marker is still there, so DeleteAll emptied only the store in use at that time.
  EXPECT_EQ(Prefs::GetInt("tool_key"), 4);
  EXPECT_EQ(Prefs::GetString("tool_key", "d"), "d");
  // The built-in store outlives this test, so its marker is removed for whatever runs next in the
  // process.
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("tool_key"));
}

}  // namespace
}  // namespace sky
