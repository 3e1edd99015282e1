#pragma once
// TouchGestures: reads the first finger's touches as gestures. A touch that travels more than
// `kSwipeThreshold` screen pixels from where it went down is a swipe, read once, at the frame
// it passes that distance: left or right when it went more sideways than up or down. A touch
// that ends without having been a swipe is a tap. Each touch gives one gesture at most.
//
// The reader holds only the current touch's start and whether it has been a swipe; the
// caller feeds it each frame's first touch and says whether moves count (a knight in a cannon
// ignores drags, so their release still fires the cannon as a tap).
#include "platform/input/Touch.h"
#include "platform/math/Vec2.h"

namespace sky {

enum class Gesture { None, Tap, SwipeLeft, SwipeRight, SwipeUpOrDown };

class TouchGestures {
 public:
  // Swipes shorter than this many screen pixels are taps.
  static constexpr float kSwipeThreshold = 60;

  // The gesture `touch` completes, if any. While `movesCount` is false a move is not read.
  Gesture Read(const Touch& touch, bool movesCount = true);

 private:
  Vec2 start_{0, 0};
  bool swiped_ = false;
};

}  // namespace sky
