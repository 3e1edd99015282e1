// The recorder's files: after every run the session so far, the five newest kept, and the best
// run apart from them, replaced only by a run that beats it; a best file from another build
// counts as none.
#include "platform/replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/replay/BestReplay.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/core/Log.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace sky {
namespace {

class ReplayRecorderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = OwnTempPath(std::string("skyclimb-recorder-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override {
    engine->SetFrameObserver(nullptr);
    fs::remove_all(folder);
    EngineTest::TearDown();
  }
  Replay Header() const {
    Replay h;
    h.build = "skyclimb test build";
    h.firstScene = "none";
    return h;
  }
  // Plays runs of these scores, a few frames each.
  void Runs(std::initializer_list<int> scores) {
    for (int score : scores) {
      RunMarks::Started();
      Frames(3);
      RunMarks::Ended(score);
      Frames(1);
    }
  }
  int Recent() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().starts_with("recent-");
    return n;
  }
  Replay Best() const {
    ReplayReadResult read = ReplayCodec::Load((folder / ReplayRecorder::kBestFile).string());
    EXPECT_TRUE(read.replay) << read.error;
    return read.replay.value_or(Replay{});
  }
  fs::path folder;
};

TEST_F(ReplayRecorderTest, KeepsTheFiveNewestRunsAndTheBestApart) {
  ReplayRecorder recorder(Header(), folder.string());
  engine->SetFrameObserver(&recorder);
  EXPECT_FALSE(recorder.bestAvailable());
  Runs({3, 9, 2, 9, 0, 12, 1, 5});
  EXPECT_EQ(Recent(), ReplayRecorder::kKeepRecent);
  const Replay best = Best();
  ASSERT_EQ(best.runs.size(), 6u);  // the session up to the run of 12
  EXPECT_EQ(best.runs.back().score, 12);
  EXPECT_EQ(best.frameCount(), 6 * 4 - 1);
  EXPECT_TRUE(recorder.bestAvailable());
  EXPECT_EQ(recorder.replay().runs.size(), 8u);
  EXPECT_EQ(recorder.replay().runs[1].startFrame, 4);
  EXPECT_EQ(recorder.replay().runs[1].endFrame, 7);
}

// The menu's replay button asks the recording being made, for as long as it is made.
TEST_F(ReplayRecorderTest, AnswersTheMenusDoorWhileItLives) {
  {
    ReplayRecorder recorder(Header(), folder.string());
    engine->SetFrameObserver(&recorder);
    EXPECT_FALSE(BestReplay::Available());
    Runs({5});
    EXPECT_TRUE(BestReplay::Available());
    engine->SetFrameObserver(nullptr);
  }
  EXPECT_FALSE(BestReplay::Available()) << "a recorder gone answers no more";
  ReplayRecorder next(Header(), folder.string());
  EXPECT_TRUE(BestReplay::Available()) << "the next session starts from the best on disk";
}

TEST_F(ReplayRecorderTest, ABestFromAnotherBuildCountsAsNone) {
  {
    Replay other = Header();
    other.build = "another build";
    other.runs = {{0, 0, 500, 0}};
    fs::create_directories(folder);
    std::ofstream(folder / ReplayRecorder::kBestFile, std::ios::binary) << ReplayCodec::Write(other);
  }
  ReplayRecorder recorder(Header(), folder.string());
  engine->SetFrameObserver(&recorder);
  EXPECT_FALSE(recorder.bestAvailable());
  Runs({0, 4});
  EXPECT_EQ(Best().runs.back().score, 4);
  // This build's best now stands for the next session.
  EXPECT_EQ(ReplayRecorder::BestScoreIn(folder.string(), Header().build), 4);
}

TEST_F(ReplayRecorderTest, ABestFileThatCannotBeShownIsToldInOneLine) {
  Replay foreign = Header(), empty = Header();
  foreign.build = "another build";
  foreign.runs = {{0, 0, 500, 0}};
  const std::string whole = ReplayCodec::Write(foreign);
  const struct {
    const char* name;
    std::string bytes;  // "/": a folder in the file's place
    const char* says;
  } cases[] = {
      {"damaged", whole.substr(0, whole.size() - 9), "cannot be read: "},
      {"foreign", whole, "was recorded by another build (another build)"},
      {"no run", ReplayCodec::Write(empty), "holds no run"},
      {"zero bytes", "", "cannot be read: "},
      {"folder", "/", "is not a file"},
  };
  const fs::path best = folder / ReplayRecorder::kBestFile;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.bytes == "/") fs::create_directories(best);
    else std::ofstream(best, std::ios::binary) << c.bytes;
    Log::Info("-");
    EXPECT_EQ(ReplayRecorder::BestScoreIn(folder.string(), Header().build), 0);
    const std::string& line = Log::Last();
    EXPECT_TRUE(line.starts_with("replay: " + best.string() + " " + c.says)) << line;
    EXPECT_TRUE(line.ends_with("; the menu offers no replay of the best run")) << line;
  }
}

}  // namespace
}  // namespace sky
