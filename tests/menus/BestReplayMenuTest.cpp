// The main menu's "ReplayButton": hidden until a run has been recorded as the best, then it
// plays that run again in the app, and the end of the recording or a tap brings the player
// back to the menu with their own save as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "FileText.h"
#include "platform/storage/SettingsStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Play, two jumps, a death, and back to the menu (no coins and no advert: no revive offer
// holds the way back): the best run so far.
constexpr const char* kBestRun =
    "130 click PlayButton\n150 tap 360 900\n172 tap 360 900\n200 kill\n300 click BackToMenuButton\n";

// The session that records the best run is played once for the suite, dumped at frames 125
// (before it) and 470 (the menu after it); each test starts from a copy of its data folder.
class BestReplayMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    suite = fs::temp_directory_path() / ("skyclimb-best-replay-" + std::to_string(getpid()));
    fs::remove_all(suite);
    first = suite / "first";
    fs::create_directories(first / "data");
    {
      auto store = sky::SettingsStore::Open((first / "data").string());
      for (const char* key : {"ageEntered", "consent", "gdprSet", "ageAnalytics"}) store->SetInt(key, 1);
      store->SetInt("userAge", 25);
    }
    recorded = Session(first, kBestRun, 480, {125, 470}, " --sandbox ads=none");
  }
  static void TearDownTestSuite() { fs::remove_all(suite); }
  void SetUp() override {
    ASSERT_TRUE(recorded) << ReadFile(first / "out.txt");
    dir = suite / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    fs::copy(first / "data", dir / "data", fs::copy_options::recursive);
  }

  // A headless session of `frames` frames on the data folder of `folder`, dumped at `dumps`
  // into `folder`; true when it ran as asked.
  static bool Session(const fs::path& folder, const std::string& script, long frames,
                      std::initializer_list<long> dumps, const std::string& extra = "") {
    std::ofstream(folder / "s.txt") << script;
    std::string cmd = std::string(SKY_BINARY) + " --headless --frames " + std::to_string(frames) + " --data-dir " +
                      (folder / "data").string() + " --input " + (folder / "s.txt").string() + extra;
    for (long f : dumps) cmd += " --dump " + std::to_string(f) + ":" + Dump(folder, f).string();
    cmd += " > " + (folder / "out.txt").string() + " 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
  void Session(const std::string& script, long frames, std::initializer_list<long> dumps) {
    ASSERT_TRUE(Session(dir, script, frames, dumps)) << ReadFile(dir / "out.txt");
  }
  static fs::path Dump(const fs::path& folder, long f) {
    std::string name = std::to_string(f);
    name += ".json";
    return folder / name;
  }
  static json At(const fs::path& folder, long f) { return json::parse(ReadFile(Dump(folder, f))); }
  json At(long f) const { return At(dir, f); }
  static bool ButtonShown(const json& dump) {
    for (const json& o : dump["objects"])
      if (o["name"] == "ReplayButton") return o["active"].get<bool>();
    ADD_FAILURE() << "no ReplayButton in the menu";
    return false;
  }
  static int Coins(const json& dump) { return dump["state"]["MenuManager"]["prefs.coins"].get<int>(); }

  static inline fs::path suite, first;
  static inline bool recorded = false;
  fs::path dir;
};

TEST_F(BestReplayMenuTest, TheBestRunPlaysAgainFromTheMenuAndTheSaveStaysAsItWas) {
  EXPECT_FALSE(ButtonShown(At(first, 125)));  // nothing recorded yet
  EXPECT_TRUE(ButtonShown(At(first, 470)));   // the menu after the run
  ASSERT_TRUE(fs::exists(dir / "data" / "replays" / "best.skyreplay"));
  const int coins = Coins(At(first, 470));
  const std::string bestBytes = ReadFile(dir / "data" / "replays" / "best.skyreplay");

  // The next launch: the button, then the run again (a run under way, though this player never
  // pressed Play), then the menu again once the recording ends.
  Session("130 click ReplayButton\n", 500, {125, 190, 490});
  EXPECT_TRUE(ButtonShown(At(125)));
  const json during = At(190);
  EXPECT_TRUE(during["state"]["MenuManager"]["gameStarted"].get<bool>());
  const json after = At(490);
  EXPECT_FALSE(after["state"]["MenuManager"]["gameStarted"].get<bool>());
  EXPECT_EQ(after["state"]["MenuManager"]["currentPanel"], "mainMenu");
  EXPECT_EQ(Coins(after), coins);
  EXPECT_TRUE(ButtonShown(after));
  EXPECT_TRUE(ReadFile(dir / "data" / "replays" / "best.skyreplay") == bestBytes);
}

TEST_F(BestReplayMenuTest, ATapEndsTheReplay) {
  Session("130 click ReplayButton\n200 tap 360 900\n", 260, {199, 205, 260});
  EXPECT_TRUE(At(199)["state"]["MenuManager"]["gameStarted"].get<bool>());
  for (long f : {205, 260}) {
    const json menu = At(f);
    EXPECT_FALSE(menu["state"]["MenuManager"]["gameStarted"].get<bool>()) << f;
    EXPECT_TRUE(ButtonShown(menu)) << f;
  }
}

TEST_F(BestReplayMenuTest, TheAgentLinesSayWhileTheReplayPlays) {
  // The same launch as above in the agent mode: line 130 clicks the button.
  {
    std::ofstream lines(dir / "lines.txt");
    for (int f = 1; f <= 500; ++f) lines << (f == 130 ? "click ReplayButton" : "") << "\n";
  }
  const std::string cmd = std::string(SKY_BINARY) + " --headless --agent --data-dir " + (dir / "data").string() +
                          " < " + (dir / "lines.txt").string() + " > " + (dir / "view.jsonl").string() + " 2> " +
                          (dir / "err.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(dir / "err.txt");
  std::ifstream view(dir / "view.jsonl");
  std::string line;
  std::vector<bool> replaying;
  while (std::getline(view, line)) replaying.push_back(json::parse(line).value("replaying", true));
  ASSERT_EQ(replaying.size(), 500u);
  EXPECT_FALSE(replaying[129 - 1]);
  EXPECT_TRUE(replaying[190 - 1]);
  EXPECT_FALSE(replaying[490 - 1]) << "the recording has ended";
}

}  // namespace
