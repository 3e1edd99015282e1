#pragma once
// FrontEndLink: what the run manager asks of the menu manager above it: to make the
// game-over panel the current panel, and the fade-delay sequence that takes a finished run
// back to the menu (run on the run manager's own object). The menu manager hands these out
// (MenuManager::LinkForRun); without a menu both do nothing.
#include <functional>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

struct FrontEndLink {
  std::function<void(sky::Ref<sky::CanvasGroup>)> setCurrentPanel;
  std::function<sky::Coroutine()> fadeDelay;
};
