/*
 * Follows one touch from Began to its end, keeping its start and a swiped flag so that a swipe is
 * reported once and its release is not also a tap.
 */
#include "platform/input/TouchGestures.h"

#include <cmath>

namespace sky {

Gesture TouchGestures::Read(const Touch& touch, bool movesCount) {
  switch (touch.phase) {
    case TouchPhase::Began:
      swiped_ = false;
      start_ = touch.position;
      return Gesture::None;
    case TouchPhase::Moved: {
      if (!movesCount || swiped_ || Vec2::Distance(start_, touch.position) <= kSwipeThreshold) return Gesture::None;
      swiped_ = true;
      const Vec2 d = touch.position - start_;
      // An exact diagonal counts as vertical: a move of (50, 50) travels about 70.7 pixels and
      // gives SwipeUpOrDown.
      if (std::fabs(d.x) <= std::fabs(d.y)) return Gesture::SwipeUpOrDown;
      return touch.position.x > start_.x ? Gesture::SwipeRight : Gesture::SwipeLeft;
    }
    case TouchPhase::Ended: return swiped_ ? Gesture::None : Gesture::Tap;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
  }
  return Gesture::None;
}

}  // namespace sky
