#pragma once
// RunMarks: where the game says that a run of it began and ended, so that the session's
// recording knows its runs (their frames and scores) and a replay can check them. A run is
// open from Started to Ended; Ended without an open run, or Started while one is open, is
// ignored (a scene left from the menu, a second Play in one frame).
//
//   sky::RunMarks::Started();      // the player pressed Play
//   sky::RunMarks::Ended(score);   // the run's scene goes (after its game over, or the session ends)
//
// Global because the marks come from scene code (the run manager, the menu), which has no
// handle on the session; the one listener is set by whoever records or replays it.
namespace sky {

class RunMarks {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void RunStarted() = 0;
    virtual void RunEnded(int score) = 0;
  };

  static void Started();
  static void Ended(int score);
  // Whether a run is open.
  static bool open();
  // Who hears the marks (the recorder, or a replay); nullptr: nobody. Closes any open run.
  static void SetListener(Listener* listener);
};

}  // namespace sky
