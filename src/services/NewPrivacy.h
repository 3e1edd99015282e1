#pragma once
// NewPrivacy: the first consent panel, spawned by the menu manager for an adult after the age
// gate. "ConsentAgree" consents, "ConsentSkip" declines (and hides the menu's privacy entry),
// "ConsentMoreInfo" opens the privacy policy and keeps the panel up.
#include "platform/core/Component.h"

class NewPrivacy : public sky::Component {
 public:
  void Consent();
  void Skip();
  void MoreInfo();
};
