#pragma once
// WindowEvents: the window's events to engine calls, for the window loop and the browser's.
// Fingers get small stable numbers (the mouse's stand-in is always finger 0, real fingers the
// next free ones); the keyboard stands in for touches (space taps, the arrows swipe, Escape is
// the back key, the digits are the development aids' keys); hidden, in the background or
// without focus the game is held: no frames run and nothing sounds until it is shown and
// focused again.
#include <cstdint>
#include <map>

namespace sky {

class Engine;

class WindowEvents {
 public:
  // Takes the events waiting; `suspended` says whether the game is held. Returns false when
  // the player closed the window.
  bool Pump(Engine& engine, bool& suspended);
  // The page was hidden or shown (the web build; it tells it at once, between frames).
  void PageVisibility(Engine& engine, bool& suspended, bool hidden) { Hold(engine, suspended, hidden_, hidden); }

 private:
  void Hold(Engine& engine, bool& suspended, bool& reason, bool value);
  bool hidden_ = false;
  bool unfocused_ = false;
  std::map<int64_t, int> ids_;
};

}  // namespace sky
