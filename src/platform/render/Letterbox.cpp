/*
 * Fits the logical screen into a window with integer comparison and rounded sizes, then uses that
 * stored placement to map window points back to logical ones.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace sky {

Letterbox Letterbox::Fit(int windowW, int windowH, int logicalW, int logicalH) {
  Letterbox box;
  // Sizes below 1 become 1, so neither the divisions here nor those in WindowToLogical on the
  // returned box meet a zero.
  box.windowW_ = std::max(windowW, 1);
  box.windowH_ = std::max(windowH, 1);
  box.logicalW_ = std::max(logicalW, 1);
  box.logicalH_ = std::max(logicalH, 1);
  // Compare the shapes in integers so an exact fit on one axis stays exact.
  const long long wide = static_cast<long long>(box.windowW_) * box.logicalH_, tall = static_cast<long long>(box.windowH_) * box.logicalW_;
  if (wide >= tall) {  // bars left and right (or none)
    box.h_ = box.windowH_;
    // A 1920x1080 window with a 720x1280 screen gives 607.5, rounded to 608, and x_ becomes 656.
    box.w_ = std::clamp(int(std::lround(double(box.windowH_) * box.logicalW_ / box.logicalH_)), 1, box.windowW_);
  } else {             // bars top and bottom
    box.w_ = box.windowW_;
    box.h_ = std::clamp(int(std::lround(double(box.windowW_) * box.logicalH_ / box.logicalW_)), 1, box.windowH_);
  }
  // An odd spare pixel goes to the right or bottom bar.
  box.x_ = (box.windowW_ - box.w_) / 2;
  box.y_ = (box.windowH_ - box.h_) / 2;
  return box;
}

Letterbox::Size Letterbox::OpeningWindow(int areaW, int areaH, int frameW, int frameH, int logicalW, int logicalH) {
  const Letterbox fit = Fit(areaW - std::max(frameW, 0), areaH - std::max(frameH, 0), logicalW, logicalH);
  return {fit.width(), fit.height()};
}

Vec2 Letterbox::WindowToLogical(Vec2 p) const {
  // Each axis has its own ratio because rounding can make the two scales differ slightly.
  return {(p.x - float(x_)) * float(logicalW_) / float(w_), (p.y - float(y_)) * float(logicalH_) / float(h_)};
}

Vec2 Letterbox::NormalizedToLogical(Vec2 n) const {
  return WindowToLogical({n.x * float(windowW_), n.y * float(windowH_)});
}

}  // namespace sky
