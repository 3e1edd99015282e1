#pragma once
// BestReplay: the menu's door to the best run's recording ("replays/best.skyreplay" in the
// data folder, see ReplayRecorder). Show asks the app to play it after this frame: the app
// puts the player's engine away, plays the recording in an engine of its own (fast through
// the session up to the best run, then the run at its own pace), and on its end or a tap
// starts the player's game again on its menu, the player's saved data untouched.
//
// Whether there is a best recording is part of what a session is played from (a replay must
// show the menu as it was), so Available answers from the recording being made or played,
// not from the folder: a best recording existed when the session began, or one of its runs
// has scored since.
//
// The door is global because the menu that asks through it is scene code, with no handle on
// the session: the session's recorder, or the player replaying one, opens it for as long as it
// lives (a player opened over a recorder answers until it goes).
namespace sky {

class BestReplay {
 public:
  // What answers through the door.
  class Source {
   public:
    virtual bool bestAvailable() const = 0;
    // A recording is being played (a Show then asks for nothing).
    virtual bool replaying() const = 0;

   protected:
    ~Source() = default;
  };

  static bool Available();
  // Asks for the best recording to be played after this frame (nothing while replaying).
  static void Show();

  // The app's side: the request, taken once.
  static bool TakeRequest();

  // Opens the door to `source` until the returned previous source is given back to Close.
  static const Source* Open(const Source* source);
  // Closes `source`'s door, opening `previous`'s again (when `source` is still the one open).
  static void Close(const Source* source, const Source* previous);
};

}  // namespace sky
