#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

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
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  static void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.is_open());
    f.seekp(offset);
    f.write(bytes.data(), std::streamsize(bytes.size()));
  }

  static std::string RandomBytes(size_t n) {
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
    ASSERT_TRUE(store->HasKey(c.key));
    if (c.isInt) EXPECT_EQ(store->GetInt(c.key, 99), c.number);
    else EXPECT_EQ(store->GetString(c.key, "default"), c.text);
  }

  // The file itself holds INTEGER and TEXT values, one row per key.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value), count(*) FROM prefs GROUP BY 1 ORDER BY 1", -1,
                               &stmt, nullptr),
            SQLITE_OK);
  std::vector<std::pair<std::string, int>> types;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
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
  EXPECT_EQ(store->GetInt("digits", 7), 7);
  EXPECT_EQ(store->GetString("count", "none"), "none");

  // Values this build never writes (another version, a hand edit) read as the default too.
  store.reset();
  RawExec(DbFile(), "INSERT INTO prefs VALUES('huge', 1099511627776), ('real', 2.5), ('null', NULL)");
  store = SettingsStore::Open(folder_.string());
  for (const char* key : {"huge", "real", "null"}) {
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
  store->DeleteKey("never_set");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("volume"), 80);

  store->SetString("skin", "red");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("volume"));
  EXPECT_FALSE(store->HasKey("skin"));
  store->SetInt("volume", 60);
  EXPECT_EQ(store->GetInt("volume"), 60);
}

TEST_F(SettingsStoreTest, WritesSurviveAProcessThatDiesWithoutClosing) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SettingsStore::Open(folder_.string());
    store->SetInt("best_height", 512);
    store->SetString("name", "Ada");
    (void)store.release();  // the store is never closed: only committed writes can survive
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = SettingsStore::Open(folder_.string());
  EXPECT_EQ(store->GetInt("best_height"), 512);
  EXPECT_EQ(store->GetString("name"), "Ada");
}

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
      auto store = SettingsStore::Open(folder_.string());
      for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
    }
    // prefs is the first table created, so its root is page 2 (bytes 4096..8191).
    if (GetParam() == Damage::HeaderMagic) Overwrite(DbFile(), 0, std::string(16, 'X'));
    else Overwrite(DbFile(), 4096, RandomBytes(4096));
  }

  auto store = SettingsStore::Open(folder_.string());
  ASSERT_TRUE(store->persistent());
  EXPECT_FALSE(store->HasKey("key1"));
  EXPECT_EQ(CorruptCopies().size(), 1u);
  EXPECT_NE(Log::Last().find("was damaged"), std::string::npos) << Log::Last();
  EXPECT_NE(Log::Last().find("moved aside as settings.db.corrupt-"), std::string::npos) << Log::Last();
  EXPECT_EQ(Log::Last().find('\n'), std::string::npos) << Log::Last();

  store->SetInt("fresh", 1);
  store.reset();
  store = SettingsStore::Open(folder_.string());
  EXPECT_EQ(store->GetInt("fresh"), 1);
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
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                         "INSERT INTO prefs VALUES('old', 1); PRAGMA wal_checkpoint(TRUNCATE);"
                         "INSERT INTO prefs VALUES('ghost', 2);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  fs::copy_file(source / "settings.db", DbFile());
  fs::copy_file(source / "settings.db-wal", folder_ / "settings.db-wal");
  sqlite3_close(db);
  Overwrite(DbFile(), 0, std::string(16, 'X'));

  auto store = SettingsStore::Open(folder_.string());
  ASSERT_TRUE(store->persistent());
  EXPECT_FALSE(store->HasKey("old"));
  EXPECT_FALSE(store->HasKey("ghost"));
  ASSERT_EQ(CorruptCopies().size(), 1u);
  const fs::path copy = CorruptCopies()[0];
  ASSERT_TRUE(fs::exists(copy.string() + "-wal"));

  // The pair is kept whole for a bug report: with its header repaired it holds both writes.
  store.reset();
  Overwrite(copy, 0, std::string("SQLite format 3\0", 16));
  ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemory) {
  // A regular file where the folder should be: no user, not even root, can create it.
  std::ofstream(folder_ / "not_a_folder") << "x";
  auto store = SettingsStore::Open((folder_ / "not_a_folder" / "data").string());
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->path(), "");
  EXPECT_NE(Log::Last().find("lost at exit"), std::string::npos) << Log::Last();

  store->SetInt("best_height", 300);
  store->SetString("name", "Ada");
  EXPECT_EQ(store->GetInt("best_height"), 300);
  EXPECT_EQ(store->GetString("name"), "Ada");
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedOnceAndDropped) {
  auto store = SettingsStore::Open(folder_.string());
  store->SetInt("coins", 1);

  // Another connection holding the write lock makes every write of the store fail.
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("coins", 2);
  EXPECT_NE(Log::Last().find("could not save 'coins'"), std::string::npos) << Log::Last();
  Log::Info("marker");
  store->SetString("name", "Ada");
  EXPECT_EQ(Log::Last(), "marker");  // the second failure in a row stays quiet
  EXPECT_EQ(store->GetInt("coins"), 1);

  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  store->SetInt("coins", 3);
  EXPECT_EQ(store->GetInt("coins"), 3);
  EXPECT_EQ(Log::Last(), "marker");
}

TEST_F(SettingsStoreTest, PrefsUsesTheGivenStoreOrItsBuiltInOne) {
  Prefs::SetInt("tool_key", 4);
  EXPECT_EQ(Prefs::GetInt("tool_key"), 4);

  auto store = SettingsStore::Open(folder_.string());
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
  EXPECT_EQ(Prefs::GetInt("tool_key"), 4);
  EXPECT_EQ(Prefs::GetString("tool_key", "d"), "d");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("tool_key"));
}

}  // namespace
}  // namespace sky
