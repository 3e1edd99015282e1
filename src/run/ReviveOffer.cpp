/*
 * Decides which revive options a death gets and carries out the chosen one; both ways to revive
 * end in Respawn and differ in how the panel closes.
 */
#include "run/ReviveOffer.h"

#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {
void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void ReviveOffer::Decide(int coins) {
  if (Prefs::GetInt(PrefKeys::kCurrentReviveCount, 0) > 0) return;
  // Strictly above: at a price of 100, exactly 100 coins bring no coin option.
  const bool forCoins = coins > parts_.revivePrice;
  const bool forVideo = frontEnd_.ads.Ready();
  Show(parts_.respawnForCoinsButton, forCoins);
  Show(parts_.adCurrentlyAva, forVideo);
  if (!forCoins && !forVideo) return;
  Show(parts_.respawnPopUp, true);
  // Marked only once an option exists, so a death with nothing to offer does not use up the offer.
  Prefs::SetInt(PrefKeys::kCurrentReviveCount, 1);
  Show(parts_.adCurrentlyNotAva, false);
}

void ReviveOffer::Revive() {
  panel_.Close();
  Respawn();
}

void ReviveOffer::OnVideoWatched() {
  if (valid_) {
    panel_.CloseAtOnce();
    Respawn();
  }
  StopListening();
}

void ReviveOffer::Respawn() {
  Show(parts_.pauseButton, true);
  frontEnd_.RespawnPlayer();
}

void ReviveOffer::Listen() {
  if (watch_ != 0) return;
  watch_ = frontEnd_.ads.Subscribe([this](int) { OnVideoWatched(); });
}

void ReviveOffer::StopListening() {
  frontEnd_.ads.Unsubscribe(watch_);
  watch_ = 0;
}
