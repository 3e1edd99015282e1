/*
 * Drives a panel's alpha with two repeating calls that share one Step, which ends its own call at
 * the limit and cancels the other.
 */
#include "run/PanelFade.h"

#include <algorithm>

#include "platform/core/Time.h"

using namespace sky;

PanelFade::PanelFade(Component& owner, const Ref<CanvasGroup>& group, const float& fadeTime, std::string inName,
                     std::string outName)
    : owner_(owner), group_(group), fadeTime_(fadeTime), inName_(std::move(inName)), outName_(std::move(outName)) {}

void PanelFade::In() {
  out_.Cancel();
  in_ = owner_.InvokeRepeating(inName_, [this] { Step(+1, in_, out_); }, 0.01f, 0.1f);
}

void PanelFade::Out() {
  in_.Cancel();
  out_ = owner_.InvokeRepeating(outName_, [this] { Step(-1, out_, in_); }, 0.01f, 0.1f);
}

void PanelFade::Hide() {
  in_.Cancel();
  // The fade-in is already stopped, even without a group. A fade-out still running needs no
  // cancelling: its next step finds alpha 0 and ends itself.
  if (!group_) return;
  group_->alpha = 0;
  group_->interactable = false;
  group_->blocksRaycasts = false;
}

// One step in (+1) or out (-1): the opposite fade is cancelled at every step, this one once the
// panel is wholly shown or wholly gone.
void PanelFade::Step(int direction, RepeatingCall& self, RepeatingCall& opposite) {
  opposite.Cancel();
  CanvasGroup* group = group_.get();
  if (!group) return;
  group->interactable = direction > 0;
  // With fadeTime 2 and a frame of 0.02 s a step is 0.2, so about five steps, some 0.4 s, show the
  // panel; longer frames make bigger steps.
  const float step = 5 * fadeTime_ * Time::deltaTime();
  group->alpha = std::clamp(group->alpha + float(direction) * step, 0.f, 1.f);
  if (group->alpha >= 1 && direction > 0) {
    group->blocksRaycasts = true;
    self.Cancel();
  } else if (group->alpha <= 0 && direction < 0) {
    group->blocksRaycasts = false;
    self.Cancel();
  }
}
