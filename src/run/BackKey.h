#pragma once
// BackKey: what the back key does (Escape on a desktop, the phone's back button). It presses
// the control a player would reach for on the screen that shows, through that control's own
// handler: in a run the pause button, on the pause menu Resume, on a panel the panel history's
// back control, on the main menu Quit. Elsewhere (the game-over panel, the age gate, a
// transition) it does nothing. Only a control on show counts: one a touch on its centre would
// press, so nothing hidden under a panel is pressed. The UI it asks is the running engine's
// (UISystem::current()), as for every component: the engine hands its components no services.
#include <array>

#include "platform/core/Component.h"

class BackKey : public sky::Component {
 public:
  // The controls, in the order they are asked for.
  static constexpr std::array<const char*, 4> kControls = {"ResumeButton", "PanelBackButton", "PauseButton",
                                                           "QuitButton"};
  void Update() override;
};
