#pragma once
// App: the skyclimb program around the engine: the command line, the window and its events
// (or the headless runner), the frame loop and its pacing, captures, and quitting.
//
// Headless (`--headless`): no window and no sound device; every frame lasts 1/60 s on
// simulated clocks; scripted touches from `--input` are fed in at their frames; frames are
// drawn off-screen only when a screenshot is due. Same seed and input: same run. With
// `--agent` the touches come one line a frame from standard input and each frame's view goes
// to standard output (see Agent).
// Windowed: a resizable window letterboxing the 720x1280 screen; the loop holds 60 frames a
// second (following vsync where the display gives it, else sleeping until each frame is due,
// see FramePacer); sound opens off the path to the first frame; an `--input` script plays on
// the window's own frames; while minimised, in the background or without focus nothing
// updates and nothing sounds, and the game resumes where it was. It logs when its first frame
// was shown and, on quitting, its frame rate.
// Every session is recorded from its launch to the data folder's replays/ (see SessionHost and
// ReplayRecorder), and the menu may show the best run's recording in its place for a while;
// `--replay` and `--verify` play a recording back instead of a session (see ReplayCommands).
// In a browser page the loop is the page's (see BrowserSession).
//
// The engine's top four modules, bottom to top (each uses only those before it):
//   app/     the engine's frame (Engine: the frame order, the drawn poses, the run marks)
//   replay/  recordings: the codec, the recorder (a frame observer of the engine), the
//            player, the best run's door, the state digest, the replay badge
//   agent/   the agent mode's line reading and view (Agent)
//   launch/  this program: the command line, captures, the headless, agent, window and browser
//            loops, the session host that swaps a replay in, --replay and --verify
#include <functional>
#include <string>

namespace sky {

class StateWriter;

struct GameDefinition {
  std::function<void()> registerScenes;  // registers every scene by name
  std::string firstScene = "splash";     // the scene a normal start opens
  std::string playScene = "levelScene";  // the scene --play opens directly
  // The game's facts for each line of the agent mode (score, coins, the player character),
  // written as top-level fields of the view (see Agent).
  std::function<void(StateWriter&)> agentFacts;
};

class App {
 public:
  // Runs the program; returns the process exit code: 0, 1 when a capture could not be
  // written or was never reached (or --verify found the re-simulation apart from the
  // recording), 2 for a bad command line, input script or capture path, or a refused recording.
  static int Main(int argc, char** argv, const GameDefinition& game);
};

}  // namespace sky
