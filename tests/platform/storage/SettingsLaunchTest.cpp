// The settings file as a launch may find it: held by another process, read-only, or in a
// read-only folder. Whatever can be read is read; what cannot be saved is said, and counted.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/RawSettings.h"

namespace sky {
namespace {
namespace fs = std::filesystem;

// Gives each test an empty folder of its own to act as the player's settings folder. WriteProgress
// puts a ready file there through plain SQLite, so what a launch finds does not depend on the
// store having written it.
class SettingsLaunchTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    folder_ = fs::temp_directory_path() /
              ("skyclimb-launch-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // A test may leave the folder without write permission, and then nothing inside it could be
    // deleted. The owner's rights must be back before remove_all runs.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
    Log::SetEcho(true);
  }
  fs::path DbFile() const { return folder_ / "settings.db"; }

  // A player's file as another program may leave it: a rollback journal, not the game's WAL.
  void WriteProgress(const char* journal = "DELETE") const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each value as it was given: 1234
    // stays an INTEGER and 'viking' a TEXT, the types GetInt and GetString look for.
    ASSERT_EQ(sqlite3_exec(db,
                           (std::string("PRAGMA journal_mode=") + journal + "; CREATE TABLE"
                            " prefs(key TEXT PRIMARY KEY, value);"
                           "INSERT INTO prefs VALUES('coins', 1234), ('highscore', 77), ('selectedSkin', 'viking');")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }

  fs::path folder_;
};

TEST_F(SettingsLaunchTest, AFileHeldExclusivelyAtLaunchIsWaitedForAndRead) {
  WriteProgress();
  Blocker holder(DbFile(), "EXCLUSIVE");
  ASSERT_TRUE(holder.locked());
  // The lock ends about 300 ms into Open, so Open has to outwait it. The thread starts only after
  // the ASSERT above, because returning with an unjoined thread would end the program, and it is
  // joined before holder goes out of scope.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.Release();
  });
  auto store = SettingsStore::Open(folder_.string());
  release.join();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetInt("coins"), 1234);
  EXPECT_EQ(store->GetInt("highscore"), 77);
  EXPECT_EQ(store->GetString("selectedSkin", "knight"), "viking");
  EXPECT_EQ(store->cannotSave(), "");
}

TEST_F(SettingsLaunchTest, AFileHeldThroughTheLaunchIsReadAndSavedAsSoonAsItIsFree) {
  WriteProgress();
  // Unlike the EXCLUSIVE lock, Blocker's default one still lets others read: the values arrive at
  // once and only the write of 1240 has to wait.
  Blocker holder(DbFile());
  ASSERT_TRUE(holder.locked());
  // The count belongs to the class and not to one store, so tests compare it with its value at
  // their start and not with zero.
  const int lostBefore = SettingsStore::LostChanges();
  auto store = SettingsStore::Open(folder_.string());
  EXPECT_EQ(store->GetInt("coins"), 1234);
  EXPECT_EQ(store->GetString("selectedSkin", "knight"), "viking");
  store->SetInt("coins", 1240);
  EXPECT_EQ(store->GetInt("coins"), 1240);
  EXPECT_EQ(store->waitingChanges(), 1);

  holder.Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  FrameHooks::AdvanceAll(1.f / 60);  // a frame of play, no store call
  EXPECT_EQ(store->waitingChanges(), 0);
  // Read from the file itself, because GetInt answers 1240 from memory even while the change is
  // still waiting.
  EXPECT_EQ(RawValue(DbFile(), "coins"), "1240");
  store.reset();
  EXPECT_EQ(SettingsStore::LostChanges(), lostBefore);
}

// The game's own files are WAL files, which a read-only folder makes harder to read.
TEST_F(SettingsLaunchTest, AFileHeldPastTheLaunchIsReadOnceFreeAndItsValuesWin) {
  WriteProgress();
  Blocker holder(DbFile(), "EXCLUSIVE");  // nothing can be read while it lasts
  ASSERT_TRUE(holder.locked());
  const int lostBefore = SettingsStore::LostChanges();
  auto store = SettingsStore::Open(folder_.string());  // gives up waiting after 2 s
  EXPECT_EQ(store->GetInt("coins"), 0);
  store->SetInt("coins", 5);      // counted up from the default: must not replace 1234
  store->SetInt("soundOn", 0);    // a key the file does not hold: kept
  EXPECT_EQ(store->GetInt("coins"), 5);

  holder.Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  FrameHooks::AdvanceAll(1.f / 60);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetInt("coins"), 1234);
  EXPECT_EQ(store->GetString("selectedSkin", "knight"), "viking");
  EXPECT_EQ(store->waitingChanges(), 0);
  EXPECT_EQ(RawValue(DbFile(), "soundOn"), "0");
  EXPECT_EQ(RawValue(DbFile(), "coins"), "1234");
  // Of the two changes made blind, only coins = 5 gave way to a value in the file and counts as
  // lost. soundOn had no rival there and was saved.
  EXPECT_EQ(SettingsStore::LostChanges(), lostBefore + 1);
  store->SetInt("coins", 1240);
  EXPECT_EQ(RawValue(DbFile(), "coins"), "1240");
}

// What is write-protected: the file in a writable folder, or the folder around a writable file.
// The WAL case is apart because SQLite normally needs to create side files next to such a file
// even to read it.
enum class ReadOnly { File, Folder, FolderOfAWalFile };
// PrintToStringParamName builds the test name's suffix from this text, so each value needs a
// distinct one made of letters, digits or underscores.
void PrintTo(ReadOnly r, std::ostream* os) {
  *os << (r == ReadOnly::File ? "File" : r == ReadOnly::Folder ? "Folder" : "FolderOfAWalFile");
}

class ReadOnlyLaunchTest : public SettingsLaunchTest, public testing::WithParamInterface<ReadOnly> {};

TEST_P(ReadOnlyLaunchTest, IsReadAsItIsAndItsChangesAreCountedLost) {
  WriteProgress(GetParam() == ReadOnly::FolderOfAWalFile ? "WAL" : "DELETE");
  fs::permissions(folder_, GetParam() == ReadOnly::File ? fs::perms::all : fs::perms::all & ~fs::perms::owner_write &
                                                                               ~fs::perms::group_write &
                                                                               ~fs::perms::others_write);
  // In the folder cases the file itself is open to everyone, so the folder is the only obstacle,
  // also for the child once it has changed its user.
  fs::permissions(DbFile(), GetParam() == ReadOnly::File ? fs::perms::owner_read | fs::perms::group_read |
                                                               fs::perms::others_read
                                                         : fs::perms::all);
  // Root writes anywhere, so the game runs in a child that gives up root first.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, since a process that has given up root may no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    // Failed expectations in the child would not reach the parent's gtest, so each check sets a
    // bit of the exit status. A status of 10, for example, means 2 and 8: not told and not
    // counted. The bits add up to 15 at most, which keeps 100 distinct.
    int failures = 0;
    const int lostBefore = SettingsStore::LostChanges();
    {
      auto store = SettingsStore::Open(folder_.string());
      if (store->GetInt("coins") != 1234 || store->GetInt("highscore") != 77 ||
          store->GetString("selectedSkin", "knight") != "viking")
        failures |= 1;
      if (store->cannotSave().rfind("progress cannot be saved: ", 0) != 0 || store->persistent()) failures |= 2;
      store->SetInt("coins", 1300);
      if (store->GetInt("coins") != 1300) failures |= 4;
    }
    // Checked after the block has closed the store, so a change given up at closing is in the
    // count too.
    if (SettingsStore::LostChanges() != lostBefore + 1) failures |= 8;
    _exit(failures);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not read, 2: not told, 4: change not kept, 8: not counted, 100: no setuid";
  // The folder must be writable again before the file is read here, as opening the WAL case may
  // create side files.
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(RawValue(DbFile(), "coins"), "1234");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyLaunchTest, testing::Values(ReadOnly::File, ReadOnly::Folder, ReadOnly::FolderOfAWalFile),
                         testing::PrintToStringParamName());

TEST_F(SettingsLaunchTest, AnUnusableFileIsToldAndItsChangesCountedLost) {
  fs::create_directories(DbFile());  // a folder where the file should be
  const int lostBefore = SettingsStore::LostChanges();
  {
    auto store = SettingsStore::Open(folder_.string());
    EXPECT_NE(store->cannotSave().find("progress cannot be saved: settings.db cannot be used"), std::string::npos)
        << store->cannotSave();
    store->SetInt("coins", 3);
    store->SetInt("highscore", 4);
  }
  EXPECT_EQ(SettingsStore::LostChanges(), lostBefore + 2);
  // An in-memory store is meant to forget: nothing of it counts.
  SettingsStore::OpenInMemory()->SetInt("coins", 5);
  // The temporary store is destroyed at the end of its statement, so this count is taken after it
  // has closed.
  EXPECT_EQ(SettingsStore::LostChanges(), lostBefore + 2);
}

TEST_F(SettingsLaunchTest, AnEmptyFileStartsFreshWithALine) {
  std::ofstream(DbFile()).flush();
  auto store = SettingsStore::Open(folder_.string());
  EXPECT_TRUE(store->persistent());
  // SQLite accepts a file of 0 bytes as a new database without any error, so this line is the only
  // sign that a file was there but held nothing.
  EXPECT_NE(Log::Last().find("was empty (0 bytes); starting with fresh settings"), std::string::npos) << Log::Last();
}

}  // namespace
}  // namespace sky
