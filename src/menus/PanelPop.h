#pragma once
// PanelPop: the eased look of a panel's fade. Each frame it scales its panel with the
// alpha of the panel's canvas group: a panel fading in grows from 92 % to full size with an
// ease-out, and shrinks back as it fades out, so panels settle in rather than blink.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

class PanelPop : public sky::Component {
 public:
  sky::Ref<sky::CanvasGroup> group;  // the panel's group (its alpha drives the scale)
  float smallest = 0.92f;

  void LateUpdate() override;
  // The scale at an alpha: smallest at 0, 1 at 1, eased out (cubic).
  static float ScaleAt(float alpha, float smallest);
};
