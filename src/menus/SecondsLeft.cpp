#include "menus/SecondsLeft.h"

#include <algorithm>
#include <cmath>
#include <string>

std::string SecondsLeft::Count(float fill, float secondsWhenFull) {
  if (fill <= 0) return {};
  // A hair under a whole second still reads as that second (5.0 shows "5", 4.99 too).
  return std::to_string(std::max(1, int(std::ceil(fill * secondsWhenFull - 1e-3f))));
}

void SecondsLeft::LateUpdate() {
  if (bar && text) text->text = Count(bar->fillAmount, secondsWhenFull);
}
