#pragma once
// WebPage: the browser page around the game in the web build (the window loop's other half;
// see web/pre.js for the page's side). The page calls the game once per display refresh,
// tells it at once when it is hidden or shown and when the player goes back, and asks it for
// the state of the current frame. Desktop builds have none of it.
#include <functional>
#include <string>

namespace sky {

struct WebPageHandlers {
  std::function<void()> frame;               // one frame of the game
  std::function<void(bool hidden)> visible;  // the page was hidden or shown
  std::function<void()> back;                // the browser's back, or Escape
  std::function<std::string()> dump;         // the current frame's state (the --dump format)
  std::function<long()> frameNumber;         // the current frame's number
  std::function<std::string()> facts;        // the game's facts, as the agent mode's view has them
  // The game's own time in its frames so far (the frame loop's work, drawing included), as
  // {"frames": n, "meanMs": m, "worstMs": w}; reset by each call.
  std::function<std::string()> takeWorkTimes;
  // A stored setting as JSON (a number or a string), "null" when there is none.
  std::function<std::string(const std::string& key)> setting;
  // The centre of the UI control `name` on the 720x1280 screen, "x y", when it is on show
  // and takes touches; "" otherwise (tests tap what a player would see).
  std::function<std::string(const std::string& name)> where;
};

class WebPage {
 public:
  // Hands the loop to the page: `handlers` are called from the page's own loop and events
  // from then on; returns at once (the page keeps the program running).
  static void Run(WebPageHandlers handlers);
  // The first frame was shown: the page drops its loading bar and resolves skyclimb.ready.
  static void NoteFirstFrameShown();
  // Copies the data folder to IndexedDB now (the page also does it about once a second and
  // when it is hidden or closed).
  static void SaveDataNow();
};

}  // namespace sky
