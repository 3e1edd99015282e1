#include "menus/MenuPanels.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Vec2.h"
#include "platform/ui/RectTransform.h"

using namespace sky;

namespace {
constexpr Vec2 kOffScreen{-10000, 0};
}

void MenuPanels::FadeTo(Ref<CanvasGroup> target) {
  if (target) owner_.StartCoroutine("PanelToPanelFade", PanelToPanelFade(target));
}

void MenuPanels::Back() {
  Ref<CanvasGroup> last;
  if (auto entry = history_.TakeBack()) {
    last = *entry;
  } else if (AwayFromMain()) {
    // The history forgot how this panel was reached (it keeps three, and a forward fade after
    // an empty back records nothing): the main menu is always behind, else the back control
    // would leave the player on this panel for good.
    last = mainMenu_;
  }
  if (last) FadeTo(last);
}

Coroutine MenuPanels::PanelToPanelFade(Ref<CanvasGroup> target) {
  if (RectTransform* rt = target->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = {0, 0};
  if (current_) current_->interactable = false;
  target->interactable = true;
  while (target && current_ && target->alpha < 1 && current_->alpha > 0) {
    const float step = fadeTime * Time::deltaTime();
    current_->alpha -= step;
    if (current_->alpha <= 0) current_->blocksRaycasts = false;
    target->alpha += step;
    if (target->alpha >= 1) target->blocksRaycasts = true;
    co_await NextFrame();
  }
  if (!target) co_return;
  if (current_) {
    current_->alpha = 0;
    if (RectTransform* rt = current_->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = kOffScreen;
  }
  history_.Left(current_);
  current_ = target;
}

std::string MenuPanels::CurrentName() const { return current_ ? current_->gameObject().name() : std::string(); }
