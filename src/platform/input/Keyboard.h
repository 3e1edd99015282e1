#pragma once
// Keyboard: the keys of a desktop keyboard that development aids read, and the back key the
// game reads (otherwise it reads only touches; see Input). A key pressed between two frames reads as down during the next
// frame only, so every reader in that frame sees the same answer and no press counts twice.
// The window back-end reports presses through KeyboardControl (internal/KeyboardControl.h).
// The presses are kept once per process, as the touches are (see Input.h), and cleared by
// each engine on creation.
//
//   if (Keyboard::GetKeyDown(KeyCode::Alpha1)) anim->Play(kRun);
namespace sky {

// The digit keys of the keyboard's main row (not the keypad), and Back: Escape on a desktop,
// the phone's back button.
enum class KeyCode { Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Back };

class Keyboard {
 public:
  // True during the frame that follows the key's press.
  static bool GetKeyDown(KeyCode key);
};

}  // namespace sky
