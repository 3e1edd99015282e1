// A played session through the shipped binary: a purchase in the coin store, a run with a
// death and a revive for coins. It is recorded to the data folder's replays/, replays headless
// to dumps identical to the original's at the same frames, and verifies; a copy edited by one
// touch does not; damaged ones and one from another build are refused with exit code 2 and one
// line. Replaying and verifying leave the data folder as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "FileText.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace sky {
namespace {

// A returning player (no age gate) buys a pack, plays, dies, revives for 20 coins and plays on.
constexpr const char* kSession =
    "130 click StoreButton\n170 click BuyGoldpack2\n174 click PurchaseConfirm\n178 click AlertOk\n"
    "270 click CelebrationClose\n280 click PanelBackButton\n"
    "330 click PlayButton\n350 tap 360 900\n372 tap 360 900\n"
    "400 kill\n540 click ReviveCoinsButton\n600 tap 360 900\n620 tap 360 900\n";
constexpr long kFrames = 700;
constexpr long kDumps[] = {200, 560, 700};

struct Outcome {
  int code = 0;
  std::string out, err;
};

// The session is played once for the whole suite; each test works on its own copies.
class ReplaySessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Each test may run in a process of its own, side by side with the others.
    dir = fs::temp_directory_path() / ("skyclimb-replay-session-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    {
      auto store = SettingsStore::Open((dir / "data").string());
      for (const char* key : {"ageEntered", "consent", "gdprSet", "ageAnalytics"}) store->SetInt(key, 1);
      store->SetInt("userAge", 25);
    }
    std::ofstream(dir / "session.txt") << kSession;
    recorded = Run("--headless --frames " + std::to_string(kFrames) + " --data-dir " + (dir / "data").string() +
                   " --input " + (dir / "session.txt").string() + Dumps("a"));
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  void SetUp() override { ASSERT_EQ(recorded.code, 0) << recorded.err; }

  static Outcome Run(const std::string& args) {
    const std::string cmd = std::string(SKY_BINARY) + " " + args + " > " + (dir / "out.txt").string() + " 2> " +
                            (dir / "err.txt").string();
    Outcome o;
    const int status = std::system(cmd.c_str());
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadFile(dir / "out.txt");
    o.err = ReadFile(dir / "err.txt");
    return o;
  }
  static std::string Dumps(const std::string& prefix) {
    std::string args;
    for (long f : kDumps) args += " --dump " + std::to_string(f) + ":" + (dir / (prefix + std::to_string(f))).string();
    return args;
  }
  static fs::path Best() { return dir / "data" / "replays" / "best.skyreplay"; }
  // Every file of the data folder with its size and time.
  static std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> DataFolder() {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(dir / "data"))
      if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
    return files;
  }
  static fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  static inline fs::path dir;
  static inline Outcome recorded;
};

Replay Load(const fs::path& p) {
  ReplayReadResult read = ReplayCodec::Load(p.string());
  EXPECT_TRUE(read.replay) << read.error;
  return read.replay.value_or(Replay{});
}

TEST_F(ReplaySessionTest, ARecordedSessionReplaysToIdenticalDumpsAndVerifiesWithoutTouchingTheData) {
  const fs::path best = Best();
  const Replay r = Load(best);
  ASSERT_EQ(r.runs.size(), 1u);  // the run ends with the session, revived and still going
  EXPECT_EQ(r.runs[0].startFrame, 331);
  EXPECT_EQ(r.runs[0].endFrame, kFrames);
  EXPECT_GT(r.runs[0].score, 0);
  EXPECT_EQ(r.frameCount(), kFrames);
  EXPECT_FALSE(r.answers.empty());  // the store's start, the purchase, the advert's readiness
  EXPECT_EQ(r.checks.size(), size_t(kFrames / Replay::kCheckEvery));
  bool ageSaved = false;
  for (const Replay::SavedKey& k : r.savedKeys) ageSaved |= k.key == "userAge" && k.number == 25;
  EXPECT_TRUE(ageSaved);
  // The best run is also the most recent one, kept apart.
  int recent = 0;
  for (const auto& e : fs::directory_iterator(dir / "data" / "replays"))
    if (e.path().filename().string().starts_with("recent-")) {
      ++recent;
      EXPECT_TRUE(ReadFile(e.path()) == ReadFile(best));
    }
  EXPECT_EQ(recent, 1);

  const auto before = DataFolder();
  const Outcome replayed = Run("--headless --replay " + best.string() + Dumps("b"));
  EXPECT_EQ(replayed.code, 0) << replayed.err;
  for (long f : kDumps) {
    const std::string original = ReadFile(dir / ("a" + std::to_string(f)));
    ASSERT_FALSE(original.empty());
    EXPECT_TRUE(original == ReadFile(dir / ("b" + std::to_string(f)))) << "the dumps of frame " << f << " differ";
  }
  const Outcome verified = Run("--verify " + best.string());
  EXPECT_EQ(verified.code, 0) << verified.out << verified.err;
  const std::string score = std::to_string(r.runs[0].score);
  EXPECT_EQ(verified.out, "recorded score: " + score + "\nre-simulated score: " + score + "\n");
  EXPECT_TRUE(before == DataFolder()) << "replaying or verifying changed the data folder";
}

TEST_F(ReplaySessionTest, ARecordingEditedByOneTouchFailsToVerify) {
  const Replay r = Load(Best());
  // The revive's click (down and up), and a jump moved five frames later.
  Replay noRevive = r, lateJump = r;
  std::erase_if(noRevive.events, [](const Replay::Event& e) { return e.frame == 540 || e.frame == 541; });
  ASSERT_EQ(noRevive.events.size() + 2, r.events.size());
  for (Replay::Event& e : lateJump.events)
    if (e.frame == 350 || e.frame == 351) e.frame += 5;
  std::stable_sort(lateJump.events.begin(), lateJump.events.end(),
                   [](const Replay::Event& a, const Replay::Event& b) { return a.frame < b.frame; });
  for (const Replay& edited : {noRevive, lateJump}) {
    const Outcome o = Run("--verify " + Write("edited.skyreplay", ReplayCodec::Write(edited)).string());
    EXPECT_EQ(o.code, 1) << o.out;
    EXPECT_NE(o.out.find("went apart at "), std::string::npos) << o.out;
  }
}

TEST_F(ReplaySessionTest, DamagedRecordingsAndOnesFromAnotherBuildAreRefusedWithOneLine) {
  const fs::path best = Best();
  const std::string bytes = ReadFile(best);
  Replay other = Load(best);
  other.build = "skyclimb 0.0 ffffffffffffffff";
  Replay otherOptions = Load(best);  // one letter changed, the checksum made anew
  const size_t store = otherOptions.sandbox.find("store=success");
  ASSERT_NE(store, std::string::npos) << otherOptions.sandbox;
  otherOptions.sandbox.replace(store, 13, "store=sUccess");
  const struct {
    std::string name, bytes, says;
  } cases[] = {
      {"truncated", bytes.substr(0, bytes.size() / 2), "truncated or damaged"},
      {"garbage", std::string(5000, '\x9c'), "not a Skyclimb recording"},
      {"empty", "", "not a Skyclimb recording"},
      {"other", ReplayCodec::Write(other),
       "was recorded by another build (\"skyclimb 0.0 ffffffffffffffff\"); this is skyclimb "},
      {"options", ReplayCodec::Write(otherOptions),
       "holds sandbox options this build does not know (\"platform=android,store=sUccess,"},
  };
  for (const auto& c : cases) {
    for (const char* flag : {"--verify ", "--headless --replay "}) {
      SCOPED_TRACE(std::string(flag) + c.name);
      const Outcome o = Run(flag + Write(c.name, c.bytes).string());
      EXPECT_EQ(o.code, 2);
      EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
      EXPECT_EQ(o.out, "");
    }
  }
}

}  // namespace
}  // namespace sky
