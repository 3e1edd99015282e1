#pragma once
// Input: the touches of this frame. Raw finger events (from the window, the keyboard's
// stand-ins or an input script) are queued and turned into one phase per finger per frame:
// a finger that goes down and up within one frame shows Began in that frame and Ended in the
// next, so no tap is ever lost. Touches that begin on an interactable UI control go to the UI
// (TouchCapture) and are not counted here.
//
// Desktop stand-ins: the left mouse button is finger 0; Space is a tap; the left and right
// arrow keys are horizontal swipes. Game code sees only touches.
#include <deque>
#include <vector>

#include "platform/input/Touch.h"

namespace sky {

class Input {
 public:
  // Touches of this frame that belong to gameplay, in the order the fingers went down.
  static int touchCount();
  // The touch at `index` (0 is the first finger); a default touch when out of range.
  static Touch GetTouch(int index);

  // --- For the engine and the platform back-ends ---
  enum class RawKind { Down, Move, Up, Cancel };
  struct RawEvent {
    RawKind kind;
    int fingerId;
    Vec2 position;
    bool bypassUi = false;  // keyboard stand-ins never press UI controls
  };
  // Queues one raw finger event (taken into account from the next BeginFrame).
  static void Push(RawEvent e);
  // A tap (down, then up) at `screen`.
  static void PushTap(Vec2 screen, int fingerId, bool bypassUi);
  // A horizontal swipe of `dx` pixels starting at `screen`.
  static void PushSwipe(Vec2 screen, float dx, int fingerId);
  // Builds this frame's touches from the queue.
  static void BeginFrame();
  // Who takes touches that begin on a control (the UI), or nullptr.
  static void SetCapture(TouchCapture* capture);
  // Forgets every finger and queued event (scene tear-down, tests).
  static void Reset();
  // Raw events still waiting in the queue.
  static int pendingCount();
};

}  // namespace sky
