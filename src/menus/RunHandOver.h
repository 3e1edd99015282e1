#pragma once
// RunHandOver: the hand-over between the menu and a run, as the menu's fades. Into a run the
// main menu fades out (and is hidden) while the in-game UI fades in; after a run the in-game
// UI fades out while the game-over cover fades in, and 1.25 s after the cover is up the game
// scene reloads. Each fade is a named repeating call of the menu manager, first after
// 0.01 s and then every 0.02 s, stepping by `MenuPanels::fadeTime` × the frame's duration
// and cancelling itself at its end.
//
// The groups are the menu manager's fields as the scene wires them.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

class RunHandOver {
 public:
  struct Groups {
    const sky::Ref<sky::CanvasGroup>& mainMenu;
    const sky::Ref<sky::GameObject>& mainMenuPanel;
    const sky::Ref<sky::CanvasGroup>& inGame;
    const sky::Ref<sky::CanvasGroup>& gameOver;
  };
  RunHandOver(sky::Component& owner, Groups groups) : owner_(owner), g_(groups) {}

  // The main menu stops taking input and fades out; the in-game UI fades in.
  void IntoRun();
  // The in-game UI fades out and the game-over cover in; then the reload.
  void BackToMenu();
  // Loads the scene "levelScene".
  void Load();
  // Reloads behind the transition cover (at once when there is none).
  void StartOver();

 private:
  void FadeOut();
  void InGameUIFadeIn();
  void InGameUIFadeOut();
  void GameOverUIFadeIn();
  sky::Coroutine Restart();

  sky::Component& owner_;
  Groups g_;
  sky::RepeatingCall fadeOut_, inGameIn_, inGameOut_, gameOverIn_;
};
