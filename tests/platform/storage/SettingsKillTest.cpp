// The settings file under kill -9, on one data folder: first the real game banks coins and is
// killed at random moments, again and again; then it buys a coin pack and is killed at every
// frame from the purchase's confirmation to its delivery. After every kill the file must pass
// SQLite's integrity check and must not be taken for damaged, the saved coins must not have
// fallen behind the coins last shown, and every pack paid for must be delivered exactly once
// (a pack killed on its way is delivered at the next launch).
// SKY_KILL_ROUNDS, SKY_KILL_SEED and SKY_KILL_SWEEPS make a longer soak of it (tools/kill-soak.sh).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

long EnvOr(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Opens the file the way a bug report would: any connection, no help from the game.
struct RawDb {
  explicit RawDb(const fs::path& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_busy_timeout(db, 1000);
  }
  ~RawDb() { sqlite3_close(db); }
  std::string Text(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  }
  std::string Value(const std::string& key) const { return Text("SELECT value FROM prefs WHERE key = '" + key + "'"); }
  int Coins() const {
    const std::string coins = Value("coins");
    return coins == "<none>" ? 0 : std::stoi(coins);
  }
  void Set(const std::string& key, int value) const {
    sqlite3_exec(db, ("INSERT OR REPLACE INTO prefs VALUES('" + key + "', " + std::to_string(value) + ")").c_str(),
                 nullptr, nullptr, nullptr);
  }
  sqlite3* db = nullptr;
};

constexpr const char* kUnfinished = "sandboxStore.unfinished";
constexpr int kPack = 500;  // goldpack2

class SettingsKillTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("skyclimb-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    db = dir / "data" / "settings.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The file as a kill left it: whole, and the coins not behind those last shown.
  void CheckFile(int shownCoins) const {
    RawDb raw(db);
    ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    EXPECT_GE(raw.Coins(), shownCoins) << "the saved coins fell behind the coins shown";
  }

  void KillAtRandomMoments(long rounds, long seed);
  void KillAtEveryFrameOfAPurchase(long sweeps);

  fs::path dir, db;
};

void SettingsKillTest::KillAtRandomMoments(long rounds, long seed) {
  const fs::path script = dir / "taps.txt";
  {
    std::ofstream out(script);
    for (int f = 30; f < 240; f += 45) out << f << " tap 360 900\n";
  }
  const std::vector<std::string> args = {"--headless", "--play", "--frames", "240", "--data-dir",
                                         (dir / "data").string(), "--input", script.string()};
  // Round 0 runs to its end and times the run on this machine (the tutorial's coins come in
  // its first 200 frames); every later round is killed at a random moment of up to half as
  // long again, so that some end by themselves: a machine that gets slower meanwhile (other
  // tests beside this one) lengthens the time, and kills keep falling all through the run.
  std::mt19937 rng(static_cast<unsigned>(seed));
  long runMs = 0;
  int best = 0, killed = 0, gains = 0;
  for (long round = 0; round < rounds; ++round) {
    SCOPED_TRACE("random kill round " + std::to_string(round) + ", seed " + std::to_string(seed));
    const auto started = std::chrono::steady_clock::now();
    GameProcess game(args);
    ASSERT_GT(game.pid(), 0);
    const long delay = round == 0 ? 600000 : std::uniform_int_distribution<long>(0, runMs * 3 / 2)(rng);
    auto ended = started;
    if (!game.EndsBy(started + std::chrono::milliseconds(delay), ended)) game.Signal(SIGKILL);
    const int status = game.Wait();
    if (WIFSIGNALED(status)) {
      ++killed;
    } else {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the game failed on its own";
      runMs = std::max(runMs, long(std::chrono::duration_cast<std::chrono::milliseconds>(ended - started).count()));
    }
    if (!fs::exists(db)) continue;  // killed before it made the file

    CheckFile(best);  // a headless run shows what it saves: the last total seen is the floor
    RawDb raw(db);
    gains += raw.Coins() > best;
    best = raw.Coins();
    raw.Set("playCount", 0);  // every launch gets the tutorial and its coins again
  }
  // Otherwise the harness proved nothing: kills happened, and coins were banked between them.
  EXPECT_GT(killed, 0);
  EXPECT_GT(gains, 1) << killed << " kills, the run timed at " << runMs << " ms";
}

// A returning player opens the store, closes the celebration of a pack delivered at the launch
// (if any), and buys goldpack2; the agent mode runs the session frame by frame, so the kill
// comes exactly after frame `killAt` (0: never).
struct PurchaseRound {
  long killAt = 0;
  long frames = 300;
  int coinsBeforeBuying = -1;  // shown at frame kBeforeBuying
  int lastShown = 0;
  long confirmedAt = 0, deliveredAt = 0;  // as the file told after each frame (0: not seen)
};
constexpr long kBeforeBuying = 235;

void PlayPurchase(const fs::path& data, const fs::path& db, PurchaseRound& round) {
  const std::map<long, std::string> lines = {{130, "click StoreButton"},     {230, "click CelebrationClose"},
                                             {240, "click BuyGoldpack2"},    {244, "click PurchaseConfirm"},
                                             {248, "click AlertOk"},         {290, "click CelebrationClose"}};
  GameProcess game({"--headless", "--agent", "--data-dir", data.string()}, true);
  for (long f = 1; f <= round.frames; ++f) {
    const auto line = lines.find(f);
    ASSERT_TRUE(game.Send(line == lines.end() ? "" : line->second));
    const std::optional<std::string> view = game.Read();
    ASSERT_TRUE(view) << "the game ended at frame " << f;
    const nlohmann::json coins = nlohmann::json::parse(*view)["coins"];  // none on the splash
    if (coins.is_number()) round.lastShown = coins.get<int>();
    if (f == kBeforeBuying) round.coinsBeforeBuying = round.lastShown;
    if (f > kBeforeBuying) {
      RawDb raw(db);
      if (!round.confirmedAt && raw.Value(kUnfinished) == "goldpack2") round.confirmedAt = f;
      if (!round.deliveredAt && raw.Coins() >= round.coinsBeforeBuying + kPack) round.deliveredAt = f;
    }
    if (f == round.killAt) {
      game.Signal(SIGKILL);
      ASSERT_TRUE(WIFSIGNALED(game.Wait()));
      return;
    }
  }
  game.CloseInput();
  const int status = game.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

void SettingsKillTest::KillAtEveryFrameOfAPurchase(long sweeps) {
  {
    RawDb raw(db);  // a returning player: no age gate, no share screen waiting
    for (const char* key : {"ageEntered", "consent", "gdprSet", "ageAnalytics"}) raw.Set(key, 1);
    raw.Set("userAge", 25);
    raw.Set("newHighScore", 0);
    raw.Set("gameStarted", 0);
  }
  // An uninterrupted purchase shows the frames a kill must be tried at.
  int expected = RawDb(db).Coins();
  PurchaseRound whole;
  ASSERT_NO_FATAL_FAILURE(PlayPurchase(dir / "data", db, whole));
  ASSERT_EQ(whole.coinsBeforeBuying, expected);
  ASSERT_GT(whole.confirmedAt, 0) << "the purchase was never confirmed";
  ASSERT_GT(whole.deliveredAt, whole.confirmedAt) << "the pack was never delivered";
  expected += kPack;
  EXPECT_EQ(RawDb(db).Coins(), expected);

  int killsInFlight = 0;
  for (long sweep = 0; sweep < sweeps; ++sweep) {
    for (long k = whole.confirmedAt - 1; k <= whole.deliveredAt; ++k) {
      SCOPED_TRACE("killed after frame " + std::to_string(k) + ", sweep " + std::to_string(sweep));
      PurchaseRound round;
      round.killAt = k;
      ASSERT_NO_FATAL_FAILURE(PlayPurchase(dir / "data", db, round));
      // What the last launch left paid and undelivered has come, once, before this purchase.
      ASSERT_EQ(round.coinsBeforeBuying, expected);
      CheckFile(round.lastShown);
      RawDb raw(db);
      if (k >= whole.confirmedAt) expected += kPack;  // paid for
      const bool inFlight = k >= whole.confirmedAt && k < whole.deliveredAt;
      killsInFlight += inFlight;
      EXPECT_EQ(raw.Value(kUnfinished), inFlight ? "goldpack2" : "<none>");
      EXPECT_EQ(raw.Coins(), inFlight ? expected - kPack : expected);
    }
  }
  // The last pack killed on its way comes at the next launch, and nothing else does.
  PurchaseRound last;
  last.frames = kBeforeBuying;
  ASSERT_NO_FATAL_FAILURE(PlayPurchase(dir / "data", db, last));
  EXPECT_EQ(last.coinsBeforeBuying, expected);
  EXPECT_EQ(RawDb(db).Value(kUnfinished), "<none>");
  EXPECT_GT(killsInFlight, 0);
}

TEST_F(SettingsKillTest, KilledAtRandomMomentsAndAtEveryFrameOfAPurchaseNothingIsLostOrGivenTwice) {
  KillAtRandomMoments(EnvOr("SKY_KILL_ROUNDS", 20), EnvOr("SKY_KILL_SEED", 1));
  if (HasFatalFailure()) return;
  KillAtEveryFrameOfAPurchase(EnvOr("SKY_KILL_SWEEPS", 1));
  for (const auto& entry : fs::directory_iterator(dir / "data"))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

}  // namespace
