#pragma once
// Letterbox: where the logical screen (720x1280) sits in a window of any size. The screen is
// scaled by the largest factor that fits, keeping its shape, and centred; the rest of the
// window shows black bars (left and right in a wide window, top and bottom in a tall one).
// The same map places the drawn frame and turns window positions (mouse, touches) back into
// logical pixels, so a click lands exactly on what is drawn under it.
#include "platform/math/Vec2.h"

namespace sky {

class Letterbox {
 public:
  // The fit of a `logicalW` x `logicalH` screen into a `windowW` x `windowH` window (pixels).
  static Letterbox Fit(int windowW, int windowH, int logicalW, int logicalH);

  struct Size {
    int w = 0, h = 0;
    constexpr bool operator==(const Size&) const = default;
  };
  // The window to open on a display whose usable area (inside its task bars) is `areaW` x
  // `areaH` pixels, when the window manager adds `frameW` x `frameH` of borders and title bar:
  // the largest client area of the screen's shape whose framed window fits, so on a
  // landscape display the screen is as tall as the display allows. At least 1 x 1.
  static Size OpeningWindow(int areaW, int areaH, int frameW, int frameH, int logicalW, int logicalH);

  // The screen's area in the window, in whole window pixels.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return w_; }
  int height() const { return h_; }

  // A window position in pixels to logical pixels; points in the bars map outside
  // [0, logical size) and are not clamped (a touch there lands on nothing).
  Vec2 WindowToLogical(Vec2 windowPx) const;
  // A window position in [0, 1] of the window's size (as touch events give it) to logical pixels.
  Vec2 NormalizedToLogical(Vec2 normalized) const;

 private:
  int windowW_ = 0, windowH_ = 0, logicalW_ = 0, logicalH_ = 0;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

}  // namespace sky
