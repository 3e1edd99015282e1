/*
 * Stamps each pressed key with the number of the coming frame and compares that stamp with the
 * current frame on reading, so a press expires without being cleared.
 */
#include "platform/input/Keyboard.h"

#include <array>
#include <cstddef>

#include "platform/core/Time.h"
#include "platform/input/internal/KeyboardControl.h"

namespace sky {
namespace {
// Back must stay the last key, as it sizes the table that key values index.
constexpr std::size_t kKeys = std::size_t(KeyCode::Back) + 1;
// The frame in which each key reads as pressed (0: none; frames count from 1).
std::array<long, kKeys> pressedIn{};
std::function<void(KeyCode)>& Observer() {
  static std::function<void(KeyCode)> observer;
  return observer;
}
}  // namespace

bool Keyboard::GetKeyDown(KeyCode key) {
  const long frame = pressedIn[std::size_t(key)];
  // Without the zero test, unpressed keys would read as down while the frame count is still 0.
  return frame != 0 && frame == Time::frameCount();
}

void KeyboardControl::Press(KeyCode key) {
  if (Observer()) Observer()(key);
  pressedIn[std::size_t(key)] = Time::frameCount() + 1;
}

void KeyboardControl::SetObserver(std::function<void(KeyCode)> observer) { Observer() = std::move(observer); }

void KeyboardControl::Reset() { pressedIn.fill(0); }

}  // namespace sky
