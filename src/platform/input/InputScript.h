#pragma once
// InputScript: the touches of an `--input` file, so a headless run can be played like a finger
// would. One event a line: "F began|moved|ended|cancelled X Y", "F tap X Y" (each optionally
// followed by "finger N": which of up to kFingers fingers, 0 when left out), "F click NAME" or
// "F kill" (a development aid: the game's "kill" message, which starts the player's death),
// "F back" (the back key: Escape on a desktop, the phone's back button),
// in logical screen pixels (720x1280, origin top left). '#' starts a comment anywhere on a line,
// so control names cannot contain it. Frames never go down the file. A leading UTF-8 byte-order
// mark is skipped, and lines may end in "\n", "\r\n" or "\r".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// One scripted event. Tap and Click are shorthands that EventsAt expands (see there).
struct ScriptedTouch {
  enum class Kind { Began, Moved, Ended, Cancelled, Tap, Click, Kill, Back };

  long frame = 0;
  Kind kind = Kind::Began;
  float x = 0, y = 0;   // unused for Click, Kill and Back
  int finger = 0;       // Began..Tap: which finger, 0 to InputScript::kFingers - 1
  std::string control;  // Click only: the scene object name of the control
  int line = 0;         // 1-based line in the file, for messages

  bool operator==(const ScriptedTouch&) const = default;
};

struct InputScriptOutcome;

class InputScript {
 public:
  using Outcome = InputScriptOutcome;

  static constexpr float kScreenWidth = 720;
  static constexpr float kScreenHeight = 1280;
  static constexpr int kFingers = 10;  // "finger 0" to "finger 9"

  // Parses the whole text; sourceName starts every error message.
  static Outcome Parse(std::string_view text, std::string_view sourceName);
  // Reads and parses a file; the path is the source name.
  static Outcome Load(const std::string& path);
  // Parses one event without its frame number ("tap 360 700", "click playButton"), already
  // stripped of comments and not empty, into `event` (its kind, place or control; frame and
  // line are left as they were). Returns why it is malformed, or nothing. The agent mode's
  // lines are read with it.
  static std::optional<std::string> ParseVerb(std::string_view text, ScriptedTouch& event);

  // Every event as written, in file order (so sorted by frame).
  const std::vector<ScriptedTouch>& events() const { return events_; }

  // The events due at this frame, in the order to apply them: first the Ended of a tap made
  // on the previous frame (the one finger lifts before it can press again), then this frame's
  // lines in file order, with a Tap turned into its Began. A Click comes back as a Click, as
  // only the engine knows where the control is at that frame: it sends a Began at the
  // control's centre now and the matching Ended there at frame+1 (nothing for it comes back
  // at frame+1). A binary search per call, so frames may be asked in any order.
  std::vector<ScriptedTouch> EventsAt(long frame) const;

 private:
  std::vector<ScriptedTouch> events_;
};

// Either a script or the one-line reason the file was refused
// (`input.txt:7: "12 jump 5 5": unknown event "jump" ...`). Quoted text in it is shortened and
// escaped (text::Quote), so a line of binary or a megabyte of text still gives a short line.
struct InputScriptOutcome {
  std::optional<InputScript> script;
  std::string error;
};

}  // namespace sky
