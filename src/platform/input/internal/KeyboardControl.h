#pragma once
// KeyboardControl: the engine's side of Keyboard. The window back-end reports each key press
// here between frames; Keyboard::GetKeyDown sees it during the next frame. Engine only (and
// tests that press keys): game code reads keys through Keyboard.
#include <functional>

#include "platform/input/Keyboard.h"

namespace sky {

class KeyboardControl {
 public:
  // The key went down (seen in the next frame).
  static void Press(KeyCode key);
  // Hears every press as it is made (a session's recording); nullptr: nobody.
  static void SetObserver(std::function<void(KeyCode)> observer);
  // Forgets every press (a new engine, tests).
  static void Reset();
};

}  // namespace sky
