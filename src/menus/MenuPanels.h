#pragma once
// MenuPanels: which of the menu's panels is up, and the cross-fade from one to the next. A
// fade places the new panel on screen, steps both alphas by `fadeTime` × the frame's duration
// (each frame, reading the panel on show afresh), then moves the old one off screen, tells
// the history and makes the new one current. Fades are neither queued nor guarded: one
// started during another runs alongside it.
//
// The fields are the menu manager's (`currentCanvasGroup`, `mainMenuGroup`, `historyStack`),
// which the scene, the run manager and the dump reach; the fades are timed sequences of the
// menu manager ("PanelToPanelFade").
#include <string>
#include <vector>

#include "menus/PanelHistory.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

class MenuPanels {
 public:
  MenuPanels(sky::Component& owner, sky::Ref<sky::CanvasGroup>& current, const sky::Ref<sky::CanvasGroup>& mainMenu,
             PanelHistory::Entries& history)
      : owner_(owner), current_(current), mainMenu_(mainMenu), history_(history) {}

  // Fades from the panel on show to `target` (nothing for an empty one).
  void FadeTo(sky::Ref<sky::CanvasGroup> target);
  // Back one panel: to the last one the history holds, or to the main menu when it holds
  // none and another panel is on show.
  void Back();
  // The current panel's object name ("" for none).
  std::string CurrentName() const;
  // A panel other than the main menu is on show (the back control is shown then).
  bool AwayFromMain() const { return current_ && current_ != mainMenu_; }
  const PanelHistory& history() const { return history_; }

  // Every fade of the menu steps alphas by this × the frame's duration.
  static constexpr float fadeTime = 2;

 private:
  sky::Coroutine PanelToPanelFade(sky::Ref<sky::CanvasGroup> target);

  sky::Component& owner_;
  sky::Ref<sky::CanvasGroup>& current_;
  const sky::Ref<sky::CanvasGroup>& mainMenu_;
  PanelHistory history_;
};
