#pragma once
// Keyboard: the keys of a desktop keyboard that development aids read (the game itself reads
// only touches; see Input). A back-end reports each key press with Press before a frame; the
// press is seen by GetKeyDown during the next frame only, so every reader in that frame sees
// the same answer and no press counts twice.
//
//   Keyboard::Press(KeyCode::Alpha1);                   // back-end, between frames
//   if (Keyboard::GetKeyDown(KeyCode::Alpha1)) ...      // behaviour, in the next frame
namespace sky {

// The digit keys of the keyboard's main row (not the keypad).
enum class KeyCode { Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9 };

class Keyboard {
 public:
  // True during the frame that follows the key's press.
  static bool GetKeyDown(KeyCode key);

  // --- For the platform back-ends and tests ---
  // The key went down (seen in the next frame).
  static void Press(KeyCode key);
  // Forgets every press (a new engine, tests).
  static void Reset();
};

}  // namespace sky
