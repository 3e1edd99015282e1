#pragma once
// SecondsLeft: the whole seconds a countdown bar has left, written into a text each frame
// ("5", "4", ... "1"), so the player sees at a glance how long an offer stays. It reads the
// bar's fill (1 full .. 0 empty) and the seconds a full bar lasts; it times nothing itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SecondsLeft : public sky::Component {
 public:
  sky::Ref<sky::Image> bar;
  sky::Ref<sky::Text> text;
  float secondsWhenFull = 5;

  void LateUpdate() override;
  // The count shown for a fill: whole seconds left, rounded up; "" once the bar is empty.
  static std::string Count(float fill, float secondsWhenFull);
};
