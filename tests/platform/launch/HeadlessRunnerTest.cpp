// The headless runner is the contract automated checks use: these tests run the real binary.
#include <gtest/gtest.h>

#include "FileText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {
// What one run of the game left behind: its exit code and everything it printed.
struct Result {
  int code;
  std::string output;
};

// Runs the game through the shell and waits for it to end. The arguments go in as they stand, so
// spaces separate them, and the 2>&1 joins error output to normal output in one string.
Result RunGame(const std::string& args) {
  std::string cmd = std::string(SKY_BINARY) + " " + args + " 2>&1";
  // -1 stands for a run that never started, so it cannot pass for an exit code the tests expect.
  Result r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  // The loop has read to the end of the pipe, so the game cannot be stuck on a full one while
  // pclose waits for it.
  int status = pclose(p);
  // A run ended by a signal has no exit code and also gives -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test, so two tests do not share files. Clearing it
    // first removes what an interrupted run may have left.
    dir = OwnTempPath("skyclimb-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};
}  // namespace

TEST_F(HeadlessRunnerTest, SameSeedGivesIdenticalDumps) {
  for (const char* name : {"a", "b"}) {
    fs::path data = dir / name;
    // Each run has its own data folder, so the second cannot pick up anything the first one saved.
    Result r = RunGame("--headless --frames 120 --seed 3 --data-dir " + data.string() + " --dump 60:" +
                   (data / "d.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
  }
  std::string a = ReadFile(dir / "a" / "d.json"), b = ReadFile(dir / "b" / "d.json");
  // Two empty files would compare equal, so the dump must be shown to hold something first.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  auto parsed = nlohmann::json::parse(a);
  EXPECT_EQ(parsed["frame"], 60);
  EXPECT_TRUE(parsed["objects"].is_array());
  EXPECT_TRUE(parsed["state"].is_object());
}

TEST_F(HeadlessRunnerTest, APlayedRunWithScriptedTapsRepeatsExactly) {
  fs::path script = dir / "taps.txt";
  {
    std::ofstream out(script);
    // Taps at frames 30, 75, 120 and so on up to 390, nine in all, before the dump at 400.
    for (int f = 30; f < 400; f += 45) out << f << " tap 360 700\n";
  }
  for (const char* name : {"a", "b"}) {
    fs::path data = dir / name;
    Result r = RunGame("--headless --play --frames 400 --seed 5 --data-dir " + data.string() + " --input " +
                       script.string() + " --dump 400:" + (data / "d.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
  }
  std::string a = ReadFile(dir / "a" / "d.json");
  // Shows that the run was in a level; without it, two equal dumps from elsewhere would pass.
  ASSERT_NE(a.find("\"levelManager\""), std::string::npos);
  EXPECT_EQ(a, ReadFile(dir / "b" / "d.json"));
}

TEST_F(HeadlessRunnerTest, MalformedScriptLineStopsBeforeTheFirstFrame) {
  fs::path script = dir / "input.txt";
  std::ofstream(script) << "# taps\n10 tap 100 100\n12 jump 5 5\n";
  fs::path log = dir / "log.txt";
  Result r = RunGame("--headless --frames 10 --data-dir " + dir.string() + " --input " + script.string() + " --log " +
                 log.string());
  // Code 2 means that the arguments or the script were refused; code 1 is for a run that started
  // and then failed.
  EXPECT_EQ(r.code, 2);
  // The comment line counts, so the bad line is the third.
  EXPECT_NE(r.output.find(":3:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("unknown event"), std::string::npos) << r.output;
  EXPECT_EQ(ReadFile(log).find("scene"), std::string::npos) << "no frame should have run";
}

TEST_F(HeadlessRunnerTest, BadArgumentsGiveOneLineAndCodeTwo) {
  Result r = RunGame("--headless --frames many");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("--frames"), std::string::npos);
  EXPECT_EQ(RunGame("--help").code, 0);
}

TEST_F(HeadlessRunnerTest, LogLinesCarryTheirFrameNumber) {
  fs::path log = dir / "log.txt";
  // The run has to last past frame 121, where the load is expected in the log.
  Result r = RunGame("--headless --frames 130 --data-dir " + dir.string() + " --log " + log.string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::string text = ReadFile(log);
  EXPECT_NE(text.find("[121] scene \"levelScene\" loaded"), std::string::npos) << text;
}

TEST_F(HeadlessRunnerTest, UnusableCapturesAndScriptsAreRefusedBeforeTheFirstFrame) {
  const fs::path file = dir / "plain.txt";
  std::ofstream(file) << "x";
  const fs::path script = dir / "nul.txt";
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // It is 10 bytes for the first line and 12 for the second.
  std::ofstream(script, std::ios::binary) << std::string("5 tap 1 1\n6 jump\0 5 5\n", 22);
  const std::string d = dir.string();
  // sysfs takes no new folders, as a read-only file system would not: the reason as the
  // system gives it (not the "No such file or directory" of the file inside).
  std::error_code refused;
  // The overload with an error code does not throw. Its message becomes part of an expected line
  // below, so the test follows the system's own wording.
  fs::create_directory("/sys/skyclimb-capture", refused);
  // If the folder could be made, there would be no reason to compare with.
  ASSERT_TRUE(refused);
  struct Case {
    std::string args;
    std::string line;
  };
  // The paths fail in different ways: the target is itself a folder, its parent is a plain file,
  // or its parent cannot be created. The scripts fail by being a folder and by holding a bad line.
  const std::vector<Case> cases = {
      {"--dump 3:" + d, "skyclimb: cannot write --dump \"3:" + d + "\": it is a folder"},
      {"--screenshot 3:" + file.string() + "/a.png",
       "skyclimb: cannot write --screenshot \"3:" + file.string() + "/a.png\": Not a directory"},
      {"--dump 3:/sys/skyclimb-capture/a.json",
       "skyclimb: cannot write --dump \"3:/sys/skyclimb-capture/a.json\": " + refused.message()},
      {"--input " + d, "skyclimb: " + d + ": is a folder, not a file"},
      {"--input " + script.string(), "skyclimb: " + script.string() +
                                         ":2: \"6 jump\\0 5 5\": unknown event \"jump\\0\" (expected began, moved, "
                                         "ended, cancelled, tap, click, kill or back)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const fs::path log = dir / "log.txt";
    Result r = RunGame("--headless --frames 10 --data-dir " + (dir / "data").string() + " --log " + log.string() +
                       " " + c.args);
    EXPECT_EQ(r.code, 2);
    // The whole output is compared, so a second message or a stray log line also fails the case.
    EXPECT_EQ(r.output, c.line + "\n");
    // The data folder is kept apart from the log and the scripts, so that its absence can show the
    // run never began.
    EXPECT_FALSE(fs::exists(dir / "data")) << "no frame should have run";
  }
}

TEST_F(HeadlessRunnerTest, ACaptureThatCannotBeWrittenMakesTheRunFail) {
  // /dev/full takes the open and refuses the bytes: the failure shows only once the run writes.
  Result r = RunGame("--headless --frames 5 --data-dir " + dir.string() + " --dump 3:/dev/full --dump 4:" +
                     (dir / "ok.json").string());
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("--dump \"3:/dev/full\" could not be written"), std::string::npos) << r.output;
  // The failed capture at frame 3 does not stop the run: the one at frame 4 is still written.
  EXPECT_TRUE(fs::exists(dir / "ok.json"));
}

TEST_F(HeadlessRunnerTest, ClickPressesAControlAndRefusesEveryOtherObject) {
  const fs::path script = dir / "clicks.txt";
  // The in-game controls take touches once their fade-in at Play has ended (0.5 s).
  std::ofstream(script) << "25 click pc\n26 click Main Camera\n27 click nothing here\n40 click PauseButton\n";
  const fs::path log = dir / "log.txt";
  const fs::path dump = dir / "d.json";
  Result r = RunGame("--headless --play --frames 50 --data-dir " + dir.string() + " --input " + script.string() +
                     " --log " + log.string() + " --dump 50:" + dump.string());
  // A click that finds no control is logged and passed over, so the run goes on and still ends
  // with 0.
  ASSERT_EQ(r.code, 0) << r.output;
  // Only the last click of the script names a control, so the pause proves that it was pressed.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dump))["state"]["levelManager"]["paused"], true);
  // Each line carries the frame of the event it is about.
  const std::string text = ReadFile(log);
  for (const char* line : {"[25] input line 1: no UI control named \"pc\" to click at frame 25\n",
                           "[26] input line 2: no UI control named \"Main Camera\" to click at frame 26\n",
                           "[27] input line 3: no UI control named \"nothing here\" to click at frame 27\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

// The window plays a script too, on its own frames (SDL's dummy driver gives it a window
// without a display).
TEST_F(HeadlessRunnerTest, AWindowedRunPlaysTheInputScript) {
  // The 0 keeps a driver already set in the environment. The game inherits these variables from
  // the test process.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  fs::path script = dir / "pause.txt";
  std::ofstream(script) << "40 click PauseButton\n";
  // No --headless here, which is what makes the game open its window.
  Result r = RunGame("--play --frames 60 --data-dir " + dir.string() + " --input " + script.string() + " --dump 60:" +
                     (dir / "d.json").string() + " --log " + (dir / "log.txt").string());
  ASSERT_EQ(r.code, 0) << r.output;
  const auto dump = nlohmann::json::parse(ReadFile(dir / "d.json"));
  EXPECT_TRUE(dump["state"]["pcControl"]["paused"].get<bool>());
  EXPECT_NE(ReadFile(dir / "log.txt").find("drawing with the"), std::string::npos);  // it did open a window
}

// The back key pauses a run and resumes it, goes back one panel, and quits on the main menu;
// nothing else quits.
TEST_F(HeadlessRunnerTest, TheBackKeyPausesResumesGoesBackAPanelAndQuitsOnlyOnTheMainMenu) {
  const fs::path script = dir / "back.txt";
  // Back pauses at 40, resumes at 60 and pauses again at 80, so that the pause panel's home button
  // is there to click at 130. The shop is opened at 340 and left by the back at 430, and the back
  // at 520 then finds the main menu. Each dump falls between two of these steps, so moving a frame
  // here means checking the dump frames too.
  std::ofstream(script) << "40 back\n60 back\n80 back\n130 click PauseHomeButton\n"
                           "340 click ShopButton\n430 back\n520 back\n";
  const std::string d = dir.string();
  // The run is allowed 580 frames, well past the last back, so the dump at 560 would be written if
  // the game did not quit.
  Result r = RunGame("--headless --play --frames 580 --data-dir " + d + " --input " + script.string() +
                     " --dump 45:" + d + "/paused.json --dump 65:" + d + "/resumed.json --dump 420:" + d +
                     "/shop.json --dump 500:" + d + "/menu.json --dump 560:" + d + "/late.json");
  const auto state = [&](const char* name) { return nlohmann::json::parse(ReadFile(dir / name))["state"]; };
  EXPECT_TRUE(state("paused.json")["levelManager"]["paused"].get<bool>());
  EXPECT_FALSE(state("resumed.json")["levelManager"]["paused"].get<bool>());
  EXPECT_EQ(state("shop.json")["MenuManager"]["currentPanel"], "shopPanel");
  EXPECT_EQ(state("menu.json")["MenuManager"]["currentPanel"], "mainMenu");
  // The game quit at frame 520: the last capture was never reached.
  EXPECT_EQ(r.code, 1) << r.output;
  // A capture that was asked for but not reached counts as a failure, hence the code 1 above
  // although the game quit as intended.
  EXPECT_FALSE(fs::exists(dir / "late.json"));
}
