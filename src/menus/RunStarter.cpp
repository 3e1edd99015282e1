/*
 * Starts the run once, either straight from Start or from a finished touch seen in LateUpdate;
 * both go through StartRun, which sets started_ to shut out any later start.
 */
#include "menus/RunStarter.h"

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"

using namespace sky;

void RunStarter::Start() {
  const bool launchedToPlay = Engine::current() && Engine::current()->config().play;
  const bool nextRun = Prefs::GetInt(PrefKeys::kGameStarted, 0) == 1;
  // Cleared as soon as it is read, so the request holds for one load only.
  if (nextRun) Prefs::SetInt(PrefKeys::kGameStarted, 0);
  // Hidden before StartRun may be called, since StartRun shows them again.
  if (inGameControls) inGameControls->SetActive(false);
  if (launchedToPlay || nextRun) StartRun();
}

void RunStarter::LateUpdate() {
  // After the player's own update, so the starting tap is never also read as a jump.
  if (started_ || Input::touchCount() == 0) return;
  if (Input::GetTouch(0).phase == TouchPhase::Ended) StartRun();
}

void RunStarter::StartRun() {
  if (started_) return;
  started_ = true;
  if (player) player->gameStarted = true;
  if (hint) hint->SetActive(false);
  if (inGameControls) inGameControls->SetActive(true);
}
