// The game-over panel and its revive offer: once per run, a revive for coins (offered above
// revivePrice coins) or by a rewarded video, while the offer's countdown bar (TimerToClose)
// runs. A revive closes the panel and hands over to the player's respawn; the way back to the
// menu is BackToMenu.
#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"

using namespace sky;

namespace {
// A float in its shortest decimal form: 12 shows as "12", 2.5 as "2.5".
std::string Shortest(float v) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : std::to_string(v);
}

void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void levelManager::ShowRespawnMenu() {
  if (deathLootText) deathLootText->text = std::string("+").append(Shortest(lootFloat));
  lootFloat = 0;
  if (deathScoreText) deathScoreText->text = std::to_string(score);
  if (highScoreText) highScoreText->text = std::to_string(Prefs::GetInt(PrefKeys::kHighscore, 0));
  const int coins = Prefs::GetInt(PrefKeys::kCoins, 0);
  if (currCoinText) currCoinText->text = std::to_string(coins);
  Show(newBestBadge, newBest);
  if (menuScript.setCurrentPanel) menuScript.setCurrentPanel(respawnGroup);

  if (Prefs::GetInt(PrefKeys::kCurrentReviveCount, 0) <= 0) {
    const bool forCoins = coins > revivePrice;
    const bool forVideo = ads.Ready();
    Show(respawnForCoinsButton, forCoins);
    Show(adCurrentlyAva, forVideo);
    if (forCoins || forVideo) {
      Show(respawnPopUp, true);
      Prefs::SetInt(PrefKeys::kCurrentReviveCount, 1);
      Show(adCurrentlyNotAva, false);
    }
  }
  Show(pauseButton, false);
  respawnOut_.Cancel();
  respawnIn_ = InvokeRepeating("FadeInRespawnMenu", [this] { FadeInRespawnMenu(); }, 0.01f, 0.1f);
}

void levelManager::FadeInRespawnMenu() { StepFade(respawnGroup.get(), +1, respawnIn_, respawnOut_); }
void levelManager::FadeOutRespawnMenu() { StepFade(respawnGroup.get(), -1, respawnOut_, respawnIn_); }

void levelManager::CloseRespawnMenu() {
  respawnIn_.Cancel();
  respawnOut_ = InvokeRepeating("FadeOutRespawnMenu", [this] { FadeOutRespawnMenu(); }, 0.01f, 0.1f);
}

void levelManager::QuickCloseRespawnMenu() {
  respawnIn_.Cancel();
  if (!respawnGroup) return;
  respawnGroup->alpha = 0;
  respawnGroup->interactable = false;
  respawnGroup->blocksRaycasts = false;
}

void levelManager::RespawnPC() {
  CloseRespawnMenu();
  Show(pauseButton, true);
  if (respawnPlayer) respawnPlayer();
}

void levelManager::WatchVideoAd() { ads.Play({}); }

void levelManager::OnVideoWatched(int /*cw*/) {
  if (_validRespawn) {
    QuickCloseRespawnMenu();
    Show(pauseButton, true);
    if (respawnPlayer) respawnPlayer();
  }
  UnRegisterForAdWatch();
}

void levelManager::RegisterForAdWatch() {
  // One subscription at a time: an offer shown again replaces nothing twice.
  if (adWatch_ != 0) return;
  adWatch_ = ads.Subscribe([this](int cw) { OnVideoWatched(cw); });
}

void levelManager::UnRegisterForAdWatch() {
  ads.Unsubscribe(adWatch_);
  adWatch_ = 0;
}

std::string levelManager::CurrentPanel() const {
  if (respawnGroup && respawnGroup->alpha > 0) return "respawnMenu";
  if (pauseMenuGroup && pauseMenuGroup->alpha > 0) return "pauseMenu";
  return "";
}
