#pragma once
// PanelFade: the two fades of one panel of the run (a canvas group), in and out. Each is a
// named repeating call on the component that owns the panel, a step after 0.01 s and then
// every 0.1 s; a step moves the alpha by 5 x fadeTime x the frame's duration and cancels the
// opposite fade, so the direction chosen last wins. A fade-in ends with the panel wholly shown
// and taking touches, a fade-out with it gone and letting them through.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RepeatingCall.h"
#include "platform/ui/CanvasGroup.h"

class PanelFade {
 public:
  // `group` and `fadeTime` are the owner's fields, read at every step; `inName` and `outName`
  // are the calls' names ("FadeInPauseMenu", ...).
  PanelFade(sky::Component& owner, const sky::Ref<sky::CanvasGroup>& group, const float& fadeTime, std::string inName,
            std::string outName);

  void In();
  void Out();
  // At once: the fade-in stops and the panel is gone, taking no touches.
  void Hide();

 private:
  void Step(int direction, sky::RepeatingCall& self, sky::RepeatingCall& opposite);

  sky::Component& owner_;
  const sky::Ref<sky::CanvasGroup>& group_;
  const float& fadeTime_;
  std::string inName_, outName_;
  sky::RepeatingCall in_, out_;
};
