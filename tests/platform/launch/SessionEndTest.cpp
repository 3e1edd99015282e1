// How a session ends, through the shipped binary: progress it could not save and a log it
// could not write have exit codes of their own, and a signal ends it the way quitting does
// (the frame finished, the settings and the recording saved) with the signal's code.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FileText.h"
#include "GameProcess.h"
#include "platform/launch/LaunchOptions.h"
#include "platform/replay/ReplayCodec.h"

namespace fs = std::filesystem;

namespace sky {
namespace {

class SessionEndTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("skyclimb-end-" + std::to_string(getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game to its end; its exit code (-1 when a signal ended it).
  int Run(const std::vector<std::string>& args) {
    GameProcess game(args, false, (dir / "err.txt").string());
    const int status = game.Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return ReadFile(dir / "err.txt"); }

  // Waits (up to a minute, the sanitizer build is slow) until the log file holds `text`.
  bool AwaitLog(const fs::path& log, const std::string& text) const {
    for (int i = 0; i < 600; ++i) {
      if (ReadFile(log).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The recordings the session wrote, newest last.
  std::vector<Replay> Recordings(const fs::path& data) const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data / "replays", ec))
      if (e.path().filename().string().starts_with("recent-")) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<Replay> out;
    for (const fs::path& f : files) {
      ReplayReadResult read = ReplayCodec::Load(f.string());
      EXPECT_TRUE(read.replay) << f << ": " << read.error;
      if (read.replay) out.push_back(std::move(*read.replay));
    }
    return out;
  }

  fs::path dir;
};

TEST_F(SessionEndTest, ProgressThatCouldNotBeSavedHasItsOwnExitCode) {
  const fs::path data = dir / "data";
  ASSERT_EQ(Run({"--headless", "--frames", "30", "--data-dir", data.string()}), 0);  // makes settings.db
  std::ofstream(dir / "plain") << "x";

  // --data-dir naming a file: the session plays from memory.
  EXPECT_EQ(Run({"--headless", "--frames", "130", "--data-dir", (dir / "plain").string()}),
            LaunchOptions::kLostProgressExitCode);
  EXPECT_NE(Err().find("could not be saved before closing"), std::string::npos) << Err();

  // Another process holds settings.db from before the launch to after the game closed.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((data / "settings.db").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(Run({"--headless", "--frames", "130", "--data-dir", data.string()}),
            LaunchOptions::kLostProgressExitCode);
  EXPECT_NE(Err().find("changes could not be saved before closing (database is locked)"), std::string::npos)
      << Err();
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(Run({"--headless", "--frames", "130", "--data-dir", data.string()}), 0);
}

// The rows of a screenshot that differ between two of the same size (-1, -1: none).
std::pair<int, int> DifferingRows(const fs::path& a, const fs::path& b) {
  SDL_Surface* sa = IMG_Load(a.c_str());
  SDL_Surface* sb = IMG_Load(b.c_str());
  std::pair<int, int> rows{-1, -1};
  if (sa && sb && sa->h == sb->h && sa->pitch == sb->pitch) {
    for (int y = 0; y < sa->h; ++y) {
      if (std::memcmp(static_cast<char*>(sa->pixels) + y * sa->pitch, static_cast<char*>(sb->pixels) + y * sb->pitch,
                      size_t(sa->pitch)) == 0)
        continue;
      if (rows.first < 0) rows.first = y;
      rows.second = y;
    }
  } else {
    rows = {-2, -2};
  }
  SDL_FreeSurface(sa);
  SDL_FreeSurface(sb);
  return rows;
}

TEST_F(SessionEndTest, ThePlayerIsToldOnScreenForAWhileThatProgressCannotBeSaved) {
  std::ofstream(dir / "plain") << "x";
  // The same fresh session twice: once where nothing can be saved, once where all is.
  for (const char* name : {"told", "fresh"}) {
    const fs::path data = std::string(name) == "told" ? dir / "plain" : dir / "fresh";
    const int code = Run({"--headless", "--frames", "500", "--data-dir", data.string(), "--screenshot",
                          "130:" + (dir / (std::string(name) + "130.png")).string(), "--screenshot",
                          "500:" + (dir / (std::string(name) + "500.png")).string()});
    EXPECT_EQ(code, std::string(name) == "told" ? LaunchOptions::kLostProgressExitCode : 0) << name;
  }
  // Only the band at the bottom of the screen differs while the line shows, and it is gone 6 s on.
  const auto [first, last] = DifferingRows(dir / "told130.png", dir / "fresh130.png");
  EXPECT_GE(first, 1190);
  EXPECT_LE(last, 1250);
  EXPECT_GE(last - first, 30) << "no line drawn";
  EXPECT_EQ(DifferingRows(dir / "told500.png", dir / "fresh500.png"), std::make_pair(-1, -1));
}

TEST_F(SessionEndTest, ALogThatCannotBeWrittenIsToldOnceAndHasItsOwnExitCode) {
  // /dev/full takes the open and refuses every line, as a full disk does.
  EXPECT_EQ(Run({"--headless", "--frames", "130", "--data-dir", (dir / "data").string(), "--log", "/dev/full"}),
            LaunchOptions::kLogFailedExitCode);
  const std::string err = Err();
  const std::string told = "skyclimb: the log file \"/dev/full\" cannot be written (No space left on device)\n";
  EXPECT_NE(err.find(told), std::string::npos) << err;
  EXPECT_EQ(err.find(told), err.rfind(told)) << "told more than once";
}

// Headless, agent and windowed sessions alike, each ended by one of the three signals.
struct Stop {
  const char* mode;
  int signal;
};
void PrintTo(const Stop& s, std::ostream* os) { *os << s.mode << "_" << s.signal; }

class SignalTest : public SessionEndTest, public testing::WithParamInterface<Stop> {};

TEST_P(SignalTest, EndsTheSessionWithItsRecordingAndTheSignalsCode) {
  const std::string mode = GetParam().mode;
  const fs::path data = dir / "data", log = dir / "log.txt";
  std::vector<std::string> args = {"--data-dir", data.string(), "--log", log.string()};
  if (mode != "window") args.insert(args.begin(), "--headless");
  if (mode == "agent") args.push_back("--agent");
  if (mode == "headless") args.insert(args.end(), {"--frames", "1000000"});
  GameProcess game(args, mode == "agent");

  long frames = 0;
  if (mode == "agent") {
    // 130 frames (into the menu), then the game waits for the next line when the signal comes.
    for (; frames < 130; ++frames) {
      ASSERT_TRUE(game.Send(""));
      ASSERT_TRUE(game.Read()) << "the game ended at frame " << frames;
    }
  } else {
    ASSERT_TRUE(AwaitLog(log, "scene \"levelScene\" loaded"));
  }
  game.Signal(GetParam().signal);
  const int status = game.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal);
  EXPECT_NE(ReadFile(log).find("stopped by signal " + std::to_string(GetParam().signal)), std::string::npos);

  // No run ended in the session (it stood at the menu): the recording is written all the same.
  const std::vector<Replay> recordings = Recordings(data);
  ASSERT_EQ(recordings.size(), 1u);
  EXPECT_TRUE(recordings[0].runs.empty());
  // Headless, the scene is loaded in frame 121 and the signal may come in that very frame,
  // which is finished and recorded. (A window's splash lasts 2 s of real time, however many
  // frames that is.)
  if (mode == "agent") EXPECT_EQ(recordings[0].frameCount(), frames);
  else EXPECT_GE(recordings[0].frameCount(), mode == "window" ? 11 : 121);
}

INSTANTIATE_TEST_SUITE_P(Modes, SignalTest,
                         testing::Values(Stop{"headless", SIGTERM}, Stop{"agent", SIGINT}, Stop{"agent", SIGTERM},
                                         Stop{"window", SIGHUP}, Stop{"window", SIGTERM}),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace sky
