#include "run/levelManager.h"

#include "platform/app/RunMarks.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/storage/Prefs.h"
#include "presentation/FCTCanvas.h"
#include "presentation/soundManager.h"
#include "run/Achievements.h"
#include "run/CoinPurse.h"
#include "run/PrefKeys.h"

using namespace sky;

Ref<levelManager> levelManager::instance;
const char* const levelManager::kAchievementIds[5] = {kAchievements[0].androidId, kAchievements[1].androidId,
                                                      kAchievements[2].androidId, kAchievements[3].androidId,
                                                      kAchievements[4].androidId};
const char* const levelManager::kIosAchievementIds[5] = {kAchievements[0].iosId, kAchievements[1].iosId,
                                                         kAchievements[2].iosId, kAchievements[3].iosId,
                                                         kAchievements[4].iosId};

void levelManager::Awake() { (void)Singleton::Claim(instance, *this); }

void levelManager::Start() { coins_.Follow(); }

void levelManager::Update() { coins_.Fade(); }

void levelManager::OnDestroy() {
  // The run's scene goes (back to the menu, the next run, the end of the session): so does the run.
  RunMarks::Ended(score);
  UnRegisterForAdWatch();
  coins_.Stop();
  Singleton::Release(instance, *this);
}

void levelManager::Pause() {
  // The events are raised before the flag changes. The direction chosen last must win: the
  // fade steps cancel each other, but two presses in one frame make both steps due together,
  // and the older one would cancel the newer, so each press cancels the other fade itself.
  if (paused) {
    if (_didUnpause.hasSubscribers()) _didUnpause.Raise();
    pauseFade_.Out();
  } else {
    if (_didPause.hasSubscribers()) _didPause.Raise();
    pauseFade_.In();
  }
  paused = !paused;
}

// The two differ no more: every coin figure follows every move (CoinPurse).
void levelManager::GainCoinsIngame(int amount) { GainCoins(amount); }

void levelManager::GainCoins(int amount) {
  CoinPurse::Move(CoinLedger::Entry::Pickup, amount);
  lootFloat += float(amount);
}

void levelManager::LoseCoins(int amount) { CoinPurse::Move(CoinLedger::Entry::Revive, -int64_t(amount)); }

void levelManager::MakeACoin(Vec3 position) { Instantiate(singleCoin, position, singleCoin.rotation()); }

Coroutine levelManager::Flicker(Ref<SpriteRenderer> sprite) {
  if (sprite) sprite->SetEnabled(true);
  co_await WaitForSeconds(0.2f);
  if (sprite) sprite->SetEnabled(false);
}

void levelManager::GameOver() {
  newBest = score_.Bank();
  ShowRespawnMenu();
}

void levelManager::ShowRespawnMenu() {
  const int coins = gameOver_.Fill(score, lootFloat, newBest);
  revive_.Decide(coins);
  gameOver_.Open();
}

void levelManager::BackToMenu() {
  if (frontEnd.fadeDelay) StartCoroutine("FadeDelay", frontEnd.fadeDelay());
}

void levelManager::PlayButtonClick() {
  if (soundManager::instance) soundManager::instance->PlayClip(SoundClip::buttonClick, 0.7f);
}

std::string levelManager::CurrentPanel() const {
  if (gameOver_.shown()) return "respawnMenu";
  if (pauseMenuGroup && pauseMenuGroup->alpha > 0) return "pauseMenu";
  return "";
}

void levelManager::WriteState(StateWriter& out) const {
  out.Field("paused", paused);
  out.Field("score", score);
  out.Field("fadeTime", fadeTime);
  out.Field("lootFloat", lootFloat);
  out.Field("validRespawn", validRespawn());
  out.Field("newBest", newBest);
  out.Field("revivePrice", revivePrice);
  out.Field("currentPanel", CurrentPanel());
  out.Field("coins", Prefs::GetInt(PrefKeys::kCoins, 0));
  if (scoreDisplay) out.Field("scoreDisplay", scoreDisplay->text);
  if (ingameCoinDisplayGroup) out.Field("ingameCoinDisplayAlpha", ingameCoinDisplayGroup->alpha);
}
