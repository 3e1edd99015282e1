// A whole session as a new player plays it, through the headless runner: the age gate and the
// consent panel of a fresh install, a rewarded video in the menu, Play, a death, the revive
// for coins, a second death without an offer, back to the menu and Play again. Each step is
// checked in the state dumps (which carry the saved keys the menu reads), and the saved keys,
// analytics events and plug-in calls are checked in the data folder's files at the end.
#include <gtest/gtest.h>

#include "FileText.h"
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "TempFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every line of a JSON-lines file.
std::vector<json> Lines(const fs::path& p) {
  std::vector<json> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

// The integer keys of settings.db.
std::map<std::string, long long> SavedInts(const fs::path& db) {
  std::map<std::string, long long> out;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT key, value FROM prefs WHERE typeof(value) = 'integer'", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return out;
}

// The frame of the first event of that name from `after` on; -1 when there is none.
long FrameOf(const std::vector<json>& events, const std::string& name, long after = 0) {
  for (const json& e : events)
    if (e.value("event", "") == name && e["frame"].get<long>() >= after) return e["frame"].get<long>();
  return -1;
}

class ScriptedSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = OwnTempPath("skyclimb-scripted-session");
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Dump(long frame) const {
    std::ostringstream name;
    name << "d" << frame << ".json";
    return dir / name.str();
  }
  json Menu(long frame) { return json::parse(ReadFile(Dump(frame)))["state"]["MenuManager"]; }
  fs::path dir;
};

TEST_F(ScriptedSessionTest, FromAFreshInstallThroughARevivedRunBackToTheMenuAndPlayAgain) {
  // The splash hands over at frame 121.
  const char* script =
      "130 click AgeTensUp\n132 click AgeTensUp\n"
      "134 click AgeOnesUp\n136 click AgeOnesUp\n138 click AgeOnesUp\n140 click AgeOnesUp\n142 click AgeOnesUp\n"
      "150 click AgeConfirm\n"
      "160 click ConsentAgree\n"
      "250 click VideoButton\n"  // an advert is ready 1 s after the adverts start; 5 s to watch
      "620 click PlayButton\n"
      "700 kill\n"               // game over 1 s later, the panel fades in
      "840 click ReviveCoinsButton\n"
      "1300 kill\n"                    // once the revive's 5 s of invulnerability are over
      "1460 click BackToMenuButton\n"  // the way back, then a reload into the menu
      "1605 click ShareScreenShare\n"  // the new best is offered for sharing first
      "1630 click AlertOk\n"           // the desktop's notice that it was shared
      "1650 click ShareScreenClose\n"
      "1680 click PlayButton\n";
  std::ofstream(dir / "session.txt") << script;
  std::ostringstream cmd;
  cmd << SKY_BINARY << " --headless --frames 1700 --data-dir " << (dir / "data").string() << " --input "
      << (dir / "session.txt").string() << " --log " << (dir / "log.txt").string();
  for (long f : {170, 600, 700, 850, 1440, 1600, 1660, 1700}) cmd << " --dump " << f << ":" << Dump(f).string();
  cmd << " > " << (dir / "out.txt").string() << " 2>&1";
  ASSERT_EQ(std::system(cmd.str().c_str()), 0) << ReadFile(dir / "out.txt");

  // The age and the consent.
  json m = Menu(170);
  EXPECT_EQ(m["currentPanel"], "mainMenu");
  EXPECT_EQ(m["prefs.coins"], 0);
  // The video in the menu: 70 coins.
  EXPECT_EQ(Menu(600)["prefs.coins"], 70);
  // Play: the run, its revive count cleared.
  m = Menu(700);
  EXPECT_TRUE(m["gameStarted"].get<bool>());
  EXPECT_EQ(m["prefs.currentReviveCount"], 0);
  // The first death offered a revive; the coins paid for it.
  m = Menu(850);
  EXPECT_EQ(m["prefs.currentReviveCount"], 1);
  EXPECT_EQ(m["prefs.coins"], 50);
  // The second death: the panel without an offer, the scores saved.
  m = Menu(1440);
  EXPECT_EQ(m["currentPanel"], "respawnMenu");
  EXPECT_EQ(m["prefs.currentReviveCount"], 1);
  // Back in a fresh menu, the share screen up for the new best; shared, closed, then Play.
  bool shareUp = false;
  const json at1600 = json::parse(ReadFile(Dump(1600)));
  for (const json& o : at1600["objects"]) shareUp |= o["name"] == "shareScreen";
  EXPECT_TRUE(shareUp);
  EXPECT_EQ(Menu(1600)["prefs.newHighScore"], 0);
  m = Menu(1660);
  EXPECT_FALSE(m["gameStarted"].get<bool>());
  EXPECT_EQ(m["currentPanel"], "mainMenu");
  EXPECT_TRUE(Menu(1700)["gameStarted"].get<bool>());

  const std::map<std::string, long long> keys = SavedInts(dir / "data" / "settings.db");
  for (auto [key, value] : std::map<std::string, long long>{{"ageEntered", 1}, {"userAge", 25}, {"consent", 1},
                                                              {"gdprSet", 1}, {"ageAnalytics", 1}, {"coins", 50},
                                                              {"currentReviveCount", 0}, {"newHighScore", 0},
                                                              {"knightUnlocked", 1}, {"soundOn", 1},
                                                              {"respawnCounter", 3}})
    EXPECT_EQ(keys.count(key) ? keys.at(key) : -1, value) << key;
  EXPECT_FALSE(keys.count("gameStarted"));  // never a replay in this session
  EXPECT_TRUE(keys.count("lastscore"));
  EXPECT_TRUE(keys.count("highscore"));

  const std::vector<json> events = Lines(dir / "data" / "analytics.jsonl");
  EXPECT_GE(FrameOf(events, "Age Gate Passed"), 150);
  EXPECT_GE(FrameOf(events, "User Age"), 150);
  EXPECT_GE(FrameOf(events, "Consented"), 160);
  EXPECT_GE(FrameOf(events, "Play Ad on VideoButton"), 250);
  const long firstPlay = FrameOf(events, "New Play");
  EXPECT_GE(firstPlay, 620);
  EXPECT_GE(FrameOf(events, "New Play", firstPlay + 1), 1680);  // a fresh scene: a new play again
  EXPECT_EQ(FrameOf(events, "Re-Play"), -1);
  for (const json& e : events) {
    if (e["event"] == "User Age") {
      EXPECT_EQ(e["params"]["age"], 25);
    }
  }

  // The share screen's screenshot went to the plug-in, and the session raised no alert.
  const std::vector<json> calls = Lines(dir / "data" / "plugin-calls.jsonl");
  int shares = 0;
  for (const json& call : calls) {
    EXPECT_NE(call.value("method", ""), "ShowAlert") << call.dump();
    if (call.value("method", "") == "ShareGame" && call["frame"].get<long>() >= 1605) ++shares;
  }
  EXPECT_EQ(shares, 1);
  EXPECT_TRUE(fs::exists(dir / "data" / "imageShare0.png"));
  EXPECT_EQ(keys.count("selfieCounter") ? keys.at("selfieCounter") : -1, 1);
  EXPECT_GE(FrameOf(events, "Share Screenshot"), 1605);
}

}  // namespace
