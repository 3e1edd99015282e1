#pragma once
// Agent: the closed loop of `skyclimb --headless --agent`, through which any program can play
// the game the way a player does: by looking at the screen and touching it.
//
// Before each frame the runner reads one line from standard input: the touch events of that
// frame in the `--input` script's words without the frame number, several separated by ';'
// ("tap 360 700", "began 100 900; moved 300 900", "click resumeButton"), or an empty line for
// none. After the frame it writes one line of compact JSON to standard output: what the
// player sees (see ViewJson). Nothing else goes to standard output in this mode; logs go to
// standard error. The end of the input ends the run cleanly. A line that is not understood
// stops the run with one line on standard error and exit code 2, like a bad script line.
//
// Frames, seeds and touches behave exactly as in a scripted headless run: line N is frame N,
// so the same seed and the same lines give the same output, and a line "tap X Y" at line N
// plays like "N tap X Y" in an `--input` script.
//
// The runner adds "replaying": true to the lines while the menu's best-run replay plays
// (frames of a recorded session, run fast up to its best run, whose own runs, coins and
// revives these lines then show), false otherwise.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputScript.h"

namespace sky {

class Engine;
class StateWriter;

class Agent {
 public:
  Agent();
  ~Agent();
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  // The game's own facts that the view carries besides what the engine can see (the score,
  // the coins, the player character's state); written as top-level fields of each line.
  using Facts = std::function<void(StateWriter&)>;

  // The longest input line taken; a longer one is refused like a malformed one.
  static constexpr size_t kMaxLine = 64 * 1024;
  // Reads the next line of `in` without its "\n" into `text`. False at the end of the input
  // (a last line without "\n" still counts). A line longer than kMaxLine is not kept whole:
  // `text` then holds its first kMaxLine + 1 bytes, for ParseLine to refuse.
  static bool ReadLine(std::istream& in, std::string& text);

  // Parses one input line as the events of `frame`: `line` is the 1-based line number, kept
  // in the events for log lines. Trailing "\r" and surrounding blanks are ignored; an empty
  // line is no event. Returns the events, or sets `error` to the one-line reason
  // ("agent input line 7: \"jump 5 5\": unknown event ...") and returns nothing.
  static std::optional<std::vector<ScriptedTouch>> ParseLine(std::string_view text, long frame, int line,
                                                             std::string& error);

  // What a player sees after `frame`, as one line of compact JSON (no newline):
  //   {"frame", "scene", <the game's facts>,
  //    "view": [x0, y0, x1, y1]          the world rectangle the camera shows,
  //    "floors": [{"id", "kind", "y", "pieces": [{"id", "tag", "box", "oneWay"}], "gaps": [[x0, x1]]}],
  //    "enemies" | "hazards" | "coinItems" | "props" | "walls": [{"id", "kind", "tag", "box", "rot", "armed"}],
  //    "panel", "controls": [{"name", "panel", "x", "y"}]}
  // World units, y up; every "box" is [x0, y0, x1, y1] of a collider as of the last physics
  // step. Only what is in view is listed, in creation order.
  // - floors: the objects tagged "Floor"; their pieces are the solid "ground" and
  //   "breakableGround" colliders under them ("oneWay": it can be jumped through from below);
  //   a floor's "y" is its base, its "gaps" the stretches of the view's width where no piece
  //   stands at that base.
  // - enemies: "enemy"; hazards: "hazard" and "deathTrigger"; coinItems: "coin" and
  //   "bounceCoin"; props: "breakable", "repeatBrick", "donkeyCannon", "weightless" and
  //   "bossHitPoint"; walls: the other solid colliders, untagged (a boss room's lid), not the
//   player character's own. An item's "kind" is the class of the object that owns it (the one
  //   carrying its body, or else its own object): the first of the game's classes there that
  //   has state to show, else that object's name; "rot", its object's rotation about z in
//   degrees (counter-clockwise), only when it is not 0. An enemy or hazard whose box
//   collider is switched off (a spike trap that is down) is still listed where the box would
//   be, with "armed": false: it cannot hurt until it is switched on again.
  // - controls: the interactable buttons on screen-space canvases that a touch on their
  //   centre would press (not those under a panel on top), by object name, with that centre
  //   in logical screen pixels (720x1280, origin top left) and the panel holding them (the nearest object above with a canvas group, else the canvas); "panel" is
  //   the panel of the topmost canvas's first control, or "" when nothing can be clicked.
  // An agent keeps what its lines can share from one to the next: its lists' room, and what it
  // has asked of each class and tag (see Agent.cpp); the line is the same as a fresh agent's.
  std::string ViewJson(Engine& engine, long frame, const Facts& facts);

  // What an agent keeps from line to line (Agent.cpp).
  struct Room;

 private:
  std::unique_ptr<Room> room_;
};

}  // namespace sky
