// The settings file under kill -9: the real game banks coins on one data folder and is killed
// at random moments, again and again. After every kill the file must pass SQLite's integrity
// check, must not be taken for damaged, and the coin total must never have gone down.
// SKY_KILL_ROUNDS and SKY_KILL_SEED make a longer soak of it (tools/kill-soak.sh).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

long EnvOr(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Opens the file the way a bug report would: any connection, no help from the game.
struct RawDb {
  explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
  ~RawDb() { sqlite3_close(db); }
  std::string Text(const char* sql) const {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  }
  sqlite3* db = nullptr;
};

// Starts the game; returns its pid.
pid_t Start(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(SKY_BINARY));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  freopen("/dev/null", "w", stdout);
  freopen("/dev/null", "w", stderr);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  execv(SKY_BINARY, argv.data());
  _exit(127);
}

TEST(SettingsKillTest, KilledAtRandomMomentsTheStoreStaysWholeAndCoinsNeverGoDown) {
  const long rounds = EnvOr("SKY_KILL_ROUNDS", 20);
  const long seed = EnvOr("SKY_KILL_SEED", 1);
  const fs::path dir = fs::temp_directory_path() / ("skyclimb-kill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "taps.txt";
  {
    std::ofstream out(script);
    for (int f = 30; f < 240; f += 45) out << f << " tap 360 900\n";
  }
  const fs::path db = dir / "data" / "settings.db";
  const std::vector<std::string> args = {"--headless", "--play", "--frames", "240", "--data-dir",
                                         (dir / "data").string(), "--input", script.string()};
  // Round 0 runs to its end and times the run on this machine (the tutorial's coins come in
  // its first 200 frames); every later round is killed at a random moment of that time.
  std::mt19937 rng(static_cast<unsigned>(seed));
  long runMs = 0;

  int best = 0, killed = 0, gains = 0;
  for (long round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    const auto started = std::chrono::steady_clock::now();
    const pid_t game = Start(args);
    ASSERT_GT(game, 0);
    if (round > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<long>(0, runMs)(rng)));
      kill(game, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    if (round == 0)
      runMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    if (WIFSIGNALED(status)) ++killed;
    else ASSERT_EQ(WEXITSTATUS(status), 0) << "the game failed on its own";
    if (!fs::exists(db)) continue;  // killed before it made the file

    RawDb raw(db);
    ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    const std::string coins = raw.Text("SELECT value FROM prefs WHERE key = 'coins'");
    const int now = coins == "<none>" ? 0 : std::stoi(coins);
    ASSERT_GE(now, best) << "coins went down";
    gains += now > best;
    best = now;
    // Every launch gets the tutorial and its coins again.
    sqlite3_exec(raw.db, "UPDATE prefs SET value = 0 WHERE key = 'playCount'", nullptr, nullptr, nullptr);
  }
  for (const auto& entry : fs::directory_iterator(dir / "data"))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  // Otherwise the harness proved nothing: kills happened, and coins were banked between them.
  EXPECT_GT(killed, 0);
  EXPECT_GT(gains, 1);
  fs::remove_all(dir);
}

}  // namespace
