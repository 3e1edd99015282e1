/*
 * Runs the fades between menu and run as repeating calls on the owner, each held in a handle that
 * its own step cancels. IntoRun and BackToMenu each start a pair that runs side by side. Only the
 * game-over fade leads on, through the Restart coroutine, to the scene load; StartOver reaches the
 * same load by way of the transition cover.
 */
#include "menus/RunHandOver.h"

#include "menus/MenuPanels.h"
#include "menus/transistionCanvas.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace sky;

namespace {
constexpr float kFadeTime = MenuPanels::fadeTime;
}

void RunHandOver::IntoRun() {
  if (g_.mainMenu) g_.mainMenu->interactable = false;
  fadeOut_ = owner_.InvokeRepeating("FadeOut", [this] { FadeOut(); }, 0.01f, 0.02f);
  inGameIn_ = owner_.InvokeRepeating("InGameUIFadeIn", [this] { InGameUIFadeIn(); }, 0.01f, 0.02f);
}

void RunHandOver::FadeOut() {
  if (!g_.mainMenu || g_.mainMenu->alpha <= 0) return;
  g_.mainMenu->alpha -= kFadeTime * Time::deltaTime();
  // The last step can carry alpha below 0, so the end is not tested by equality.
  if (g_.mainMenu->alpha <= 0) {
    if (g_.mainMenuPanel) g_.mainMenuPanel->SetActive(false);
    fadeOut_.Cancel();
  }
}

void RunHandOver::InGameUIFadeIn() {
  if (!g_.inGame || g_.inGame->alpha >= 1) return;
  g_.inGame->alpha += kFadeTime * Time::deltaTime();
  if (g_.inGame->alpha >= 1) {
    g_.inGame->interactable = true;
    g_.inGame->blocksRaycasts = true;
    inGameIn_.Cancel();
  }
}

void RunHandOver::BackToMenu() {
  inGameOut_ = owner_.InvokeRepeating("InGameUIFadeOut", [this] { InGameUIFadeOut(); }, 0.01f, 0.02f);
  gameOverIn_ = owner_.InvokeRepeating("GameOverUIFadeIn", [this] { GameOverUIFadeIn(); }, 0.01f, 0.02f);
}

void RunHandOver::InGameUIFadeOut() {
  if (!g_.inGame || g_.inGame->alpha <= 0) return;
  g_.inGame->alpha -= kFadeTime * Time::deltaTime();
  if (g_.inGame->alpha <= 0) {
    g_.inGame->interactable = false;
    g_.inGame->blocksRaycasts = false;
    inGameOut_.Cancel();
  }
}

void RunHandOver::GameOverUIFadeIn() {
  if (!g_.gameOver) return;
  g_.gameOver->interactable = true;
  // No early return at full alpha: a cover already at 1 must still go on to the restart.
  if (g_.gameOver->alpha < 1) g_.gameOver->alpha += kFadeTime * Time::deltaTime();
  if (g_.gameOver->alpha >= 1) {
    // Without the cancel, each further tick would start another Restart.
    gameOverIn_.Cancel();
    owner_.StartCoroutine("Restart", Restart());
  }
}

Coroutine RunHandOver::Restart() {
  co_await WaitForSeconds(1.25f);
  Load();
}

void RunHandOver::Load() { owner_.gameObject().scene().LoadScene("levelScene"); }

void RunHandOver::StartOver() {
  // The cover outlives the scene (it is kept across loads), the menu does not.
  if (!transistionCanvas::instance) {
    Load();
    return;
  }
  transistionCanvas::instance->StartTransitionIn([alive = Ref<Component>(owner_), this] {
    // The reference is empty once the menu is gone, and this may be used only after that test.
    if (alive) Load();
  });
}
