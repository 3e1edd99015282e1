#pragma once
// Touch: one finger on the screen as the game sees it in one frame.
#include "platform/math/Vec2.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;        // logical screen pixels (720x1280), origin top left, y down
  Vec2 deltaPosition;   // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// What the UI implements to take touches that begin on its controls. A touch it takes stays
// with it until it ends and never reaches gameplay.
class TouchCapture {
 public:
  virtual ~TouchCapture() = default;
  // A finger went down at `screen`; true when a control takes it.
  virtual bool TouchBegan(int fingerId, Vec2 screen) = 0;
  virtual void TouchMoved(int fingerId, Vec2 screen) = 0;
  virtual void TouchEnded(int fingerId, Vec2 screen, bool cancelled) = 0;
};

}  // namespace sky
