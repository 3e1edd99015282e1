#pragma once
// BrowserSession: the window loop in a browser page (the web build). The page calls one frame
// per display refresh, tells the game when it is hidden or shown and when the player goes
// back, and asks it for the current frame's state, the game's facts, its work times, a stored
// setting and where a control is (see WebPage and web/pre.js). The session is recorded, as in
// a window, and every frame's own work is timed for the page. Compiled on every build (the
// page's side is a no-op off the web), run only in the browser.
#include <optional>

#include "platform/input/InputScript.h"

namespace sky {

struct EngineConfig;
struct GameDefinition;
struct LaunchOptions;

class BrowserSession {
 public:
  // Opens the game on its first scene and hands the loop to the page; returns at once, 0, or
  // 1 when the first scene does not exist.
  static int Run(const GameDefinition& game, const EngineConfig& config, const LaunchOptions& o,
                 std::optional<InputScript> script);
};

}  // namespace sky
