#pragma once
// Input: the touches of this frame. Raw finger events (from the window, the keyboard's
// stand-ins or an input script) are queued and turned into one phase per finger per frame:
// a finger that goes down and up within one frame shows Began in that frame and Ended in the
// next, so no tap is ever lost. Touches that begin on an interactable UI control go to the UI
// (TouchCapture) and are not counted here.
//
// Desktop stand-ins: the left mouse button is finger 0; Space is a tap; the left and right
// arrow keys are horizontal swipes. Game code sees only touches; the engine feeds them
// through InputControl (platform/input/internal/InputControl.h).
//
// Why a static state: there is one screen and one set of fingers per process. The window,
// a script or a replay fill it between frames, and every reader of a frame (gameplay, the UI,
// the development aids) must see the same touches, so it is kept once, in InputControl.cpp;
// each engine clears it on creation (InputControl::Reset). What reads gestures keeps its own
// reading state (TouchGestures), handed only the touch it reads.
#include "platform/input/Touch.h"

namespace sky {

class Input {
 public:
  // Touches of this frame that belong to gameplay, in the order the fingers went down.
  static int touchCount();
  // The touch at `index` (0 is the first finger); a default touch when out of range.
  static Touch GetTouch(int index);
};

}  // namespace sky
