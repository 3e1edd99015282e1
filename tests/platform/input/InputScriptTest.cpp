/*
 * Checks the input script reader from text to the events handed out for each frame. Parse turns
 * text into either a script or one error message, and Load does the same for a file, using its
 * path as the name in errors. events() gives the lines as written, while EventsAt gives what
 * happens on one frame, with a tap split into a press and a later lift. The tests compare whole
 * events, source line included, and whole error messages.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "TempFolder.h"

namespace sky {
namespace {

using Kind = ScriptedTouch::Kind;

// Builds an expected event with its control name left at the default. The finger comes last and
// defaults to 0, because few lines name one. A kill line is also built here, with 0, 0 for its
// position.
ScriptedTouch Touch(long frame, Kind kind, float x, float y, int line, int finger = 0) {
  ScriptedTouch t;
  t.finger = finger;
  t.frame = frame;
  t.kind = kind;
  t.x = x;
  t.y = y;
  t.line = line;
  return t;
}

// A click aims at a control by name, so its position and finger keep their defaults.
ScriptedTouch Click(long frame, std::string control, int line) {
  ScriptedTouch t;
  t.frame = frame;
  t.kind = Kind::Click;
  t.control = std::move(control);
  t.line = line;
  return t;
}

// An empty expected list means that the line is accepted and yields no event, as for blanks and
// comments.
struct LineCase {
  std::string line;
  std::vector<ScriptedTouch> expected;  // events from that single line, at line 1
};

TEST(InputScriptTest, EachLineFormParsesToItsEvent) {
  // A control name runs to the "#" or the end of the line: spaces inside it stay and those around
  // it go, so "  High Scores  " gives "High Scores". A "#" at the very start hides even a line
  // that would otherwise be refused, such as "#0 jump here".
  const std::vector<LineCase> cases = {
      {"0 began 10 20", {Touch(0, Kind::Began, 10, 20, 1)}},
      {"3 moved 12.5 1279.75", {Touch(3, Kind::Moved, 12.5f, 1279.75f, 1)}},
      {"4 ended 720 1280", {Touch(4, Kind::Ended, 720, 1280, 1)}},
      {"5 cancelled 0 0", {Touch(5, Kind::Cancelled, 0, 0, 1)}},
      {"6 tap 360 640", {Touch(6, Kind::Tap, 360, 640, 1)}},
      {"6 tap 360 640 finger 0", {Touch(6, Kind::Tap, 360, 640, 1)}},
      {"6 began 1 2 finger 9 # the tenth finger", {Touch(6, Kind::Began, 1, 2, 1, 9)}},
      {"7 click PlayButton", {Click(7, "PlayButton", 1)}},
      {"7 click   High Scores  ", {Click(7, "High Scores", 1)}},
      {"7 click Back # to the menu", {Click(7, "Back", 1)}},
      {"9 kill", {Touch(9, Kind::Kill, 0, 0, 1)}},
      {"9 kill # game over", {Touch(9, Kind::Kill, 0, 0, 1)}},
      {"  \t8   tap\t1 2   # trailing comment\r", {Touch(8, Kind::Tap, 1, 2, 1)}},
      {"   # a whole-line comment", {}},
      {"#0 jump here", {}},
      {"   \t\r", {}},
      {"", {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const InputScript::Outcome outcome = InputScript::Parse(c.line, "t.txt");
    // A refused line leaves no script to read, so the test must stop here and show the error.
    ASSERT_TRUE(outcome.script) << outcome.error;
    EXPECT_EQ(outcome.script->events(), c.expected);
  }
}

TEST(InputScriptTest, LineNumbersCountCommentsAndBlankLinesWhateverTheLineEnds) {
  // Unix, Windows and old Mac line ends, and a byte-order mark an editor put in front.
  for (const char* text : {"# warm-up\n\n2 tap 1 1\n2 began 3 3\n9 click Play\n",
                           "\xEF\xBB\xBF# warm-up\r\n\r\n2 tap 1 1\r\n2 began 3 3\r\n9 click Play\r\n",
                           "\xEF\xBB\xBF# warm-up\r\r2 tap 1 1\r2 began 3 3\n9 click Play"}) {
    SCOPED_TRACE(text);
    const InputScript::Outcome outcome = InputScript::Parse(text, "t");
    ASSERT_TRUE(outcome.script) << outcome.error;
    EXPECT_EQ(outcome.script->events(), (std::vector<ScriptedTouch>{Touch(2, Kind::Tap, 1, 1, 3),
                                                                    Touch(2, Kind::Began, 3, 3, 4), Click(9, "Play", 5)}));
  }
}

struct BadCase {
  std::string text;
  std::string message;  // the whole expected error
};

TEST(InputScriptTest, MalformedLinesNameTheFileLineAndReason) {
  const std::vector<BadCase> cases = {
      {"1 tap 5 5\n# ok\n12 jump 5 5",
       "input.txt:3: \"12 jump 5 5\": unknown event \"jump\" (expected began, moved, ended, cancelled, tap, click, kill or back)"},
      {"3 kill 5 5", "input.txt:1: \"3 kill 5 5\": unexpected \"5\" after \"kill\""},
      {"12 began 5", "input.txt:1: \"12 began 5\": missing Y after X (expected \"F began X Y\")"},
      {"12 tap", "input.txt:1: \"12 tap\": missing X and Y (expected \"F tap X Y\")"},
      {"12", "input.txt:1: \"12\": missing the event after the frame (expected began, moved, ended, cancelled, tap, "
             "click, kill or back)"},
      {"ten tap 5 5", "input.txt:1: \"ten tap 5 5\": frame must be a whole number >= 0, got \"ten\""},
      {"1.5 tap 5 5", "input.txt:1: \"1.5 tap 5 5\": frame must be a whole number >= 0, got \"1.5\""},
      {"-3 tap 5 5", "input.txt:1: \"-3 tap 5 5\": frame must not be negative, got \"-3\""},
      {"3 tap abc 5", "input.txt:1: \"3 tap abc 5\": X must be a number, got \"abc\""},
      {"3 moved 721 5", "input.txt:1: \"3 moved 721 5\": X 721 is off the screen (0 to 720)"},
      {"3 moved 5 -0.5", "input.txt:1: \"3 moved 5 -0.5\": Y -0.5 is off the screen (0 to 1280)"},
      {"3 moved 5 1280.1", "input.txt:1: \"3 moved 5 1280.1\": Y 1280.1 is off the screen (0 to 1280)"},
      {"3 moved " + std::string(1 << 20, '0') + "721 5",
       "input.txt:1: \"3 moved " + std::string(52, '0') + "\"...: X " + std::string(60, '0') +
           "... is off the screen (0 to 720)"},
      {"3 moved 5 nan", "input.txt:1: \"3 moved 5 nan\": Y must be a number, got \"nan\""},
      {"3 moved -inf 5", "input.txt:1: \"3 moved -inf 5\": X must be a number, got \"-inf\""},
      {"3 moved 5 infinity", "input.txt:1: \"3 moved 5 infinity\": Y must be a number, got \"infinity\""},
      // What the file holds is quoted escaped and short, whatever bytes it is made of.
      {std::string("3 jump\0 5 5", 11),
       "input.txt:1: \"3 jump\\0 5 5\": unknown event \"jump\\0\" (expected began, moved, ended, cancelled, tap, "
       "click, kill or back)"},
      {"3 tap \x01\xff\"\\ 5", "input.txt:1: \"3 tap \\x01\\xff\\\"\\\\ 5\": X must be a number, got \"\\x01\\xff\\\"\\\\\""},
      {"3 tap 5 5\r\r\r6", "input.txt:4: \"6\": missing the event after the frame (expected began, moved, ended, "
                          "cancelled, tap, click, kill or back)"},
      {"3 tap 5 5 \x1b[2J" + std::string(1 << 20, 'A'),
       "input.txt:1: \"3 tap 5 5 \\x1b[2J" + std::string(46, 'A') + "\"...: unexpected \"\\x1b[2J" +
           std::string(56, 'A') + "\"... after X Y (expected \"F tap X Y\")"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "1 tap 5 5",
       "input.txt:1: \"\\ufeff1 tap 5 5\": frame must be a whole number >= 0, got \"\\ufeff1\""},
      {"3 began 5 5 finger", "input.txt:1: \"3 began 5 5 finger\": \"finger\" needs a number from 0 to 9, got \"\""},
      {"3 began 5 5 finger 10", "input.txt:1: \"3 began 5 5 finger 10\": \"finger\" needs a number from 0 to 9, got \"10\""},
      {"3 began 5 5 finger 1 2", "input.txt:1: \"3 began 5 5 finger 1 2\": unexpected \"2\" after X Y (expected \"F began X Y\")"},
      {"3 ended 5 5 6", "input.txt:1: \"3 ended 5 5 6\": unexpected \"6\" after X Y (expected \"F ended X Y\")"},
      {"8 tap 5 5\n\n3 tap 5 5",
       "input.txt:3: \"3 tap 5 5\": frame 3 comes after frame 8 on line 1; frames must not go down the file"},
      {"4 click   # nothing left", "input.txt:1: \"4 click\": \"click\" needs the name of a control"},
      {"4 click", "input.txt:1: \"4 click\": \"click\" needs the name of a control"},
      {"4 Tap 5 5", "input.txt:1: \"4 Tap 5 5\": unknown event \"Tap\" (expected began, moved, ended, cancelled, tap, "
                    "click, kill or back)"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const InputScript::Outcome outcome = InputScript::Parse(c.text, "input.txt");
    // A single bad line refuses the whole text: the good lines before it do not come back as a
    // shorter script.
    EXPECT_FALSE(outcome.script);
    EXPECT_EQ(outcome.error, c.message);
  }
}

TEST(InputScriptTest, TapsLiftOnTheNextFrameBeforeThatFramesOwnEvents) {
  // Frame 11 is the crowded one: the first tap's lift falls on it together with three events of
  // its own. Lines may share a frame, as frames only must not go down.
  const InputScript::Outcome outcome = InputScript::Parse(
      "10 tap 100 200\n"
      "11 tap 300 400\n"
      "11 moved 5 5\n"
      "11 click Pause Button\n"
      "20 began 1 1\n",
      "t");
  ASSERT_TRUE(outcome.script) << outcome.error;
  // This refers into outcome, which has to stay alive as long as script is used.
  const InputScript& script = *outcome.script;

  EXPECT_TRUE(script.EventsAt(9).empty());
  EXPECT_EQ(script.EventsAt(10), (std::vector<ScriptedTouch>{Touch(10, Kind::Began, 100, 200, 1)}));
  EXPECT_EQ(script.EventsAt(11), (std::vector<ScriptedTouch>{Touch(11, Kind::Ended, 100, 200, 1),
                                                             Touch(11, Kind::Began, 300, 400, 2),
                                                             Touch(11, Kind::Moved, 5, 5, 3), Click(11, "Pause Button", 4)}));
  // The click's lift is the engine's to send: only the second tap ends here.
  EXPECT_EQ(script.EventsAt(12), (std::vector<ScriptedTouch>{Touch(12, Kind::Ended, 300, 400, 2)}));
  EXPECT_TRUE(script.EventsAt(13).empty());
  EXPECT_EQ(script.EventsAt(20), (std::vector<ScriptedTouch>{Touch(20, Kind::Began, 1, 1, 5)}));
  // Past the last event the answer is an empty list, not an error.
  EXPECT_TRUE(script.EventsAt(21).empty());
  // Asking out of order gives the same answers: nothing is consumed.
  EXPECT_EQ(script.EventsAt(10), (std::vector<ScriptedTouch>{Touch(10, Kind::Began, 100, 200, 1)}));
}

TEST(InputScriptTest, TapAtFrameZeroEndsAtFrameOne) {
  const InputScript::Outcome outcome = InputScript::Parse("0 tap 1 2", "t");
  ASSERT_TRUE(outcome.script) << outcome.error;
  EXPECT_EQ(outcome.script->EventsAt(0), (std::vector<ScriptedTouch>{Touch(0, Kind::Began, 1, 2, 1)}));
  // The lift lands on a frame that no line of the script mentions, after the last event in the
  // text.
  EXPECT_EQ(outcome.script->EventsAt(1), (std::vector<ScriptedTouch>{Touch(1, Kind::Ended, 1, 2, 1)}));
}

TEST(InputScriptTest, ASecondFingersTapLiftsThatFingerWhileTheFirstStaysDown) {
  // Both halves of the tap must carry finger 1. If the lift fell back to finger 0, it would end
  // the touch that began on frame 4, which has no end in this script.
  const InputScript::Outcome outcome = InputScript::Parse("4 began 10 10\n5 tap 600 20 finger 1\n", "t");
  ASSERT_TRUE(outcome.script) << outcome.error;
  EXPECT_EQ(outcome.script->EventsAt(5), (std::vector<ScriptedTouch>{Touch(5, Kind::Began, 600, 20, 2, 1)}));
  EXPECT_EQ(outcome.script->EventsAt(6), (std::vector<ScriptedTouch>{Touch(6, Kind::Ended, 600, 20, 2, 1)}));
}

TEST(InputScriptTest, LoadReadsAFileAndNamesItInErrors) {
  const std::filesystem::path dir = OwnTempPath("skyclimb_input_script_test");
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.txt").string();
  const std::string bad = (dir / "bad.txt").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load opens the file. The Windows line ends check that "\r" does not become part of the name
  // "Play".
  std::ofstream(good) << "1 tap 2 3\r\n2 click Play\r\n";
  std::ofstream(bad) << "1 tap 2 3\nfive tap 1 1\n";

  const InputScript::Outcome loaded = InputScript::Load(good);
  ASSERT_TRUE(loaded.script) << loaded.error;
  EXPECT_EQ(loaded.script->events(), (std::vector<ScriptedTouch>{Touch(1, Kind::Tap, 2, 3, 1), Click(2, "Play", 2)}));

  const InputScript::Outcome refused = InputScript::Load(bad);
  EXPECT_FALSE(refused.script);
  // The path passed to Load stands in front of the line number, just where Parse puts the name it
  // is given.
  EXPECT_EQ(refused.error, bad + ":2: \"five tap 1 1\": frame must be a whole number >= 0, got \"five\"");

  const std::string missing = (dir / "missing.txt").string();
  const InputScript::Outcome absent = InputScript::Load(missing);
  EXPECT_FALSE(absent.script);
  // With no file there is no line to blame, so the message has only the path and the reason.
  EXPECT_EQ(absent.error, missing + ": cannot open the file");

  // A folder exists but holds no script, and it gets a reason of its own instead of the one for a
  // missing file.
  const InputScript::Outcome folder = InputScript::Load(dir.string());
  EXPECT_FALSE(folder.script);
  EXPECT_EQ(folder.error, dir.string() + ": is a folder, not a file");

  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sky
