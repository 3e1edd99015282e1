/*
 * Feeds argument lists through ParseArgs into the real parser and compares the LaunchParseResult
 * that comes back. A good line must give options, exit code 0 and an empty error; a bad one must
 * give no options, exit code 2 and a message of one line. The two big tests are tables of cases,
 * so a new rule usually needs just a new row. The others pin down how a capture's path is split,
 * how a seed is chosen when none is given, and which words the help text must hold.
 */
#include "platform/launch/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

// Takes the list by value because it puts a program name in front, where main's argv has one. The
// strings die on return, so the result must own whatever text it keeps.
LaunchParseResult ParseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "skyclimb");
  // Filled only after the insert above, which can move the strings and leave earlier pointers
  // dangling. No null pointer ends the array as it does in main, so the count alone tells Parse
  // where to stop.
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return LaunchOptions::Parse(int(argv.size()), argv.data());
}

LaunchOptions Headless() {
  LaunchOptions options;
  options.headless = true;
  return options;
}

// Compares field by field, so a new option goes unchecked here until it gets a line of its own.
// The checks are EXPECT, so one run reports every field that differs.
void ExpectSame(const LaunchOptions& actual, const LaunchOptions& expected) {
  EXPECT_EQ(actual.headless, expected.headless);
  EXPECT_EQ(actual.frames, expected.frames);
  EXPECT_EQ(actual.seed, expected.seed);
  EXPECT_EQ(actual.dataDir, expected.dataDir);
  EXPECT_EQ(actual.logFile, expected.logFile);
  EXPECT_EQ(actual.inputFile, expected.inputFile);
  EXPECT_EQ(actual.replayFile, expected.replayFile);
  EXPECT_EQ(actual.verifyFile, expected.verifyFile);
  EXPECT_EQ(actual.play, expected.play);
  EXPECT_EQ(actual.startFloor, expected.startFloor);
  EXPECT_EQ(actual.screenshots, expected.screenshots);
  EXPECT_EQ(actual.dumps, expected.dumps);
  EXPECT_EQ(actual.help, expected.help);
  EXPECT_EQ(actual.version, expected.version);
}

// The expected value is the complete set of options: a field the line does not mention must still
// have its default.
struct GoodCase {
  std::vector<std::string> args;
  LaunchOptions expected;
};

TEST(LaunchOptionsTest, GoodCommandLinesParseToTheirOptions) {
  std::vector<GoodCase> cases;
  // An empty list still reaches Parse as one argument, the program name.
  cases.push_back({{}, LaunchOptions{}});
  cases.push_back({{"--headless"}, Headless()});
  {
    LaunchOptions o = Headless();
    o.frames = 600;
    // 2^64 - 1, the largest seed that fits. The bad cases hold the next number up, which must be
    // refused, not wrapped to 0.
    o.seed = 18446744073709551615ull;
    o.dataDir = "/tmp/data dir";
    o.logFile = "run.log";
    o.inputFile = "touches.txt";
    o.play = true;
    cases.push_back({{"--headless", "--frames", "600", "--seed", "18446744073709551615", "--data-dir",
                      "/tmp/data dir", "--log", "run.log", "--input", "touches.txt", "--play"},
                     o});
  }
  {
    LaunchOptions o;
    // Seed 0 is a seed that was given, not the same as none: headless, no seed resolves to 1. One
    // frame is the shortest run accepted.
    o.seed = 0;
    o.frames = 1;
    cases.push_back({{"--seed", "0", "--frames", "1"}, o});
  }
  {
    LaunchOptions o;
    o.startFloor = 100000;
    cases.push_back({{"--floor", "100000"}, o});
  }
  {
    // Captures come back sorted by frame, equal frames in command-line order.
    LaunchOptions o;
    // The line gives the screenshot frames as 30, 5, 1, 5. Sorting must be stable, or the two
    // captures of frame 5 could swap. The dumps mixed in between go to a list of their own.
    o.screenshots = {{1, "a.png"}, {5, "first.png"}, {5, "second.png"}, {30, "late.png"}};
    o.dumps = {{2, "s.json"}, {9, "t.json"}};
    cases.push_back({{"--screenshot", "30:late.png", "--dump", "9:t.json", "--screenshot", "5:first.png",
                      "--screenshot", "1:a.png", "--dump", "2:s.json", "--screenshot", "5:second.png"},
                     o});
  }
  {
    // A window without --frames runs until the player quits: any capture frame may come.
    LaunchOptions o;
    o.screenshots = {{5000, "late.png"}};
    cases.push_back({{"--screenshot", "5000:late.png"}, o});
  }
  {
    // A replay runs as long as its recording: a capture at any frame may be reached.
    LaunchOptions o = Headless();
    o.replayFile = "best.skyreplay";
    // Headless without --frames otherwise ends at frame 600, and frame 5000 would be refused.
    o.dumps = {{5000, "late.json"}};
    cases.push_back({{"--headless", "--replay", "best.skyreplay", "--dump", "5000:late.json"}, o});
  }
  {
    LaunchOptions o;
    // Only help is set in the expected options, so the rest of the line leaves no trace, and
    // --help wins over a --version that stands before it.
    o.help = true;
    cases.push_back({{"--help"}, o});
    cases.push_back({{"-h"}, o});
    // Asking for help is answered even when the rest of the line is wrong.
    cases.push_back({{"--frames", "0", "--bogus", "-h"}, o});
    cases.push_back({{"--version", "--help"}, o});
  }
  {
    LaunchOptions o;
    o.version = true;
    cases.push_back({{"--version"}, o});
    // The expected options have headless off although the line asks for it: a version request also
    // drops what stands around it, the unreadable frame count included.
    cases.push_back({{"--headless", "--frames", "x", "--version"}, o});
  }

  for (const GoodCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const LaunchParseResult result = ParseArgs(c.args);
    // Has to be an ASSERT, since the options are dereferenced below. A line that fails to parse
    // therefore ends the whole table, and the trace names it.
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.error, "");
    ExpectSame(*result.options, c.expected);
  }
}

TEST(LaunchOptionsTest, CapturePathIsSplitAtTheFirstColonOnly) {
  // "12:C:/runs/a:b.json" gives frame 12 and keeps both later colons in the path. In "3::x.png"
  // the second colon is already part of the path.
  const LaunchParseResult result = ParseArgs({"--dump", "12:C:/runs/a:b.json", "--screenshot", "3::x.png"});
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_EQ(result.options->dumps, (std::vector<FrameCapture>{{12, "C:/runs/a:b.json"}}));
  EXPECT_EQ(result.options->screenshots, (std::vector<FrameCapture>{{3, ":x.png"}}));
}

// The fragment is only a part of the message, so a row can pin down just the words that matter to
// it.
struct BadCase {
  std::vector<std::string> args;
  std::string fragment;
};

TEST(LaunchOptionsTest, BadCommandLinesGiveOneClearLineAndExitCodeTwo) {
  // A flag standing where a value belongs counts as a missing value: "--frames --headless" gets
  // the message of a bare "--frames". A negative number is taken as the value and refused for its
  // range, so the message can quote "-5".
  const std::vector<BadCase> cases = {
      {{"--frames", "abc"}, "--frames needs a positive whole number, got \"abc\""},
      {{"--frames", "0"}, "--frames needs a positive whole number, got \"0\""},
      {{"--frames", "-5"}, "--frames needs a positive whole number, got \"-5\""},
      {{"--frames", "3.5"}, "got \"3.5\""},
      {{"--frames", "12x"}, "got \"12x\""},
      {{"--frames", "99999999999999999999999"}, "got \"99999999999999999999999\""},
      {{"--frames"}, "--frames needs a positive whole number after it"},
      {{"--frames", "--headless"}, "--frames needs a positive whole number after it"},
      {{"--frames=3"}, "write \"--frames 3\", not \"--frames=3\""},
      {{"--frames", "3", "--frames", "4"}, "--frames given twice"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
      {{"--seed", "18446744073709551616"}, "got \"18446744073709551616\""},
      {{"--seed"}, "--seed needs"},
      {{"--floor", "-1"}, "--floor needs a whole number from 0 to 100000, got \"-1\""},
      {{"--floor", "100001"}, "got \"100001\""},
      {{"--floor", "3", "--floor", "4"}, "--floor given twice"},
      {{"--log"}, "--log needs a file path after it"},
      {{"--input", ""}, "--input needs a file path, got an empty string"},
      {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir given twice"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"--bogus=1"}, "unknown option \"--bogus=1\""},
      {{"level2"}, "unexpected argument \"level2\""},
      {{"--screenshot", "shot.png"}, "--screenshot needs FRAME:PATH.png, got \"shot.png\""},
      {{"--screenshot", "5:"}, "with a file path after the colon, got \"5:\""},
      {{"--screenshot", ":a.png"}, "with FRAME a whole number >= 1 (frames are numbered from 1), got \":a.png\""},
      {{"--dump", "-1:a.json"}, "--dump needs FRAME:PATH.json with FRAME a whole number >= 1 (frames are numbered "
                                "from 1), got \"-1:a.json\""},
      {{"--screenshot", "0:a.png"}, "--screenshot needs FRAME:PATH.png with FRAME a whole number >= 1 (frames are "
                                    "numbered from 1), got \"0:a.png\""},
      // A capture the run never reaches, whichever comes first on the line.
      {{"--dump", "11:a.json", "--frames", "10"}, "--dump \"11:a.json\" is after the last frame (10)"},
      {{"--headless", "--screenshot", "601:a.png"},
       "--screenshot \"601:a.png\" is after the last frame (600, the headless default without --frames)"},
      {{"--dump", "x:a.json"}, "got \"x:a.json\""},
      {{"--dump"}, "--dump needs FRAME:PATH.json after it"},
      // A recording brings its own seed, options and touches; --verify draws nothing.
      {{"--replay", "r.skyreplay", "--seed", "3"}, "--replay plays the recording's own seed, options, saved keys and "
                                                   "touches: not with --seed"},
      {{"--verify", "r.skyreplay", "--input", "s.txt"}, "not with --input"},
      {{"--replay", "r.skyreplay", "--data-dir", "d"}, "not with --data-dir"},
      {{"--verify", "r.skyreplay", "--dump", "5:a.json"}, "--verify re-simulates the whole recording"},
      {{"--replay", "a", "--verify", "b"}, "--replay and --verify are one or the other"},
      {{"--replay"}, "--replay needs a recording (.skyreplay) after it"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.fragment);
    const LaunchParseResult result = ParseArgs(c.args);
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
    // The frame shared by all messages: program name first, the pointer to --help last, and no
    // line feed inside.
    EXPECT_TRUE(result.error.starts_with("skyclimb: ")) << result.error;
    EXPECT_TRUE(result.error.ends_with(" (see --help)")) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
  }
}

// The argument of ResolvedSeed stands for the clock. It is used only in a window with no seed
// given; a given seed wins in both modes, 0 included.
TEST(LaunchOptionsTest, SeedFallsBackToOneHeadlessAndToTheClockInAWindow) {
  LaunchOptions windowed;
  EXPECT_EQ(windowed.ResolvedSeed(777), 777u);
  LaunchOptions headless = Headless();
  EXPECT_EQ(headless.ResolvedSeed(777), 1u);
  headless.seed = 0;
  EXPECT_EQ(headless.ResolvedSeed(777), 0u);
  windowed.seed = 42;
  EXPECT_EQ(windowed.ResolvedSeed(777), 42u);
}

TEST(LaunchOptionsTest, HelpDocumentsEveryFlagTheInputScriptAndTheDump) {
  const std::string help = LaunchOptions::HelpText();
  // A plain substring search, so the help can be reworded freely. The list is kept by hand, and a
  // new flag is checked only once it is added. The escaped quotes belong to the words sought.
  for (const char* word : {"--headless", "--frames", "--seed", "--data-dir", "--log", "--input", "--play",
                           "--replay", "--verify", "--screenshot", "--dump", "--version", "--help", "-h", "began", "moved", "ended",
                           "cancelled", "tap", "click", "\"objects\"", "\"components\"", "\"state\"", "\"parent\""}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace sky
