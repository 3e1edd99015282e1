#pragma once
// CheckIntPrefActiveToggle: shows or hides its own object by a saved integer. Check() (bound
// in the scene) leaves the object visible exactly when (the saved value of `pref`, default 0,
// equals `value`) differs from `invert`: a sound-off icon is `pref` "soundOn", `value` 1,
// `invert` true.
#include <string>

#include "platform/core/Component.h"

class CheckIntPrefActiveToggle : public sky::Component {
 public:
  std::string pref;  // the saved key; empty reads a key never written (0)
  int value = 0;
  bool invert = false;

  void Check();
};
