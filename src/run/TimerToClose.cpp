/*
 * Runs one countdown per showing: OnEnable refills the bar and opens the offer, Update drains it
 * and closes the offer once.
 */
#include "run/TimerToClose.h"

#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "run/levelManager.h"

using namespace sky;

void TimerToClose::OnEnable() {
  if (loadingBar) loadingBar->fillAmount = 1;
  ended_ = false;
  if (run) {
    run->RegisterForAdWatch();
    run->SetValidRespawn(true);
  }
  reviveInitiated = false;
}

void TimerToClose::Update() {
  if (ended_ || !loadingBar) return;
  if (loadingBar->fillAmount > 0) {
    loadingBar->fillAmount -= countdownSpeed * Time::deltaTime();
    // The frame that empties the bar stops here too; the ending runs on the next Update.
    return;
  }
  // Keeps the ending from running twice; OnEnable clears it for the next showing.
  ended_ = true;
  if (!reviveInitiated && run) {
    run->UnRegisterForAdWatch();
    run->SetValidRespawn(false);
  }
  gameObject().SetActive(false);
  if (backButton) backButton->SetActive(true);
}

void TimerToClose::StopCountdown() { reviveInitiated = true; }

void TimerToClose::WriteState(StateWriter& out) const {
  out.Field("countdownSpeed", countdownSpeed);
  out.Field("reviveInitiated", reviveInitiated);
  if (loadingBar) out.Field("fillAmount", loadingBar->fillAmount);
}
