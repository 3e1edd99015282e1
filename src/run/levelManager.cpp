#include "run/levelManager.h"

#include <algorithm>

#include "platform/app/RunMarks.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "presentation/FCTCanvas.h"
#include "presentation/soundManager.h"
#include "run/Achievements.h"
#include "run/BestRuns.h"
#include "run/CoinPurse.h"
#include "run/PrefKeys.h"
#include "run/SaturatingAdd.h"

using namespace sky;

Ref<levelManager> levelManager::instance;
std::function<bool(const std::string&, const std::string&)> levelManager::reportAchievement;
std::function<void(int)> levelManager::reportHighScore;
const char* const levelManager::kAchievementIds[5] = {kAchievements[0].androidId, kAchievements[1].androidId,
                                                      kAchievements[2].androidId, kAchievements[3].androidId,
                                                      kAchievements[4].androidId};
const char* const levelManager::kIosAchievementIds[5] = {kAchievements[0].iosId, kAchievements[1].iosId,
                                                         kAchievements[2].iosId, kAchievements[3].iosId,
                                                         kAchievements[4].iosId};

void levelManager::Awake() { (void)Singleton::Claim(instance, *this); }

void levelManager::Start() {
  ShowCoins(CoinPurse::Balance());
  coinsMoved_ = CoinPurse::Listen([this](int total) {
    ShowCoins(total);
    // The run's counter shows itself for every move (a revive paid, not only a coin picked up).
    if (ingameCoinDisplayGroup) ingameCoinDisplayGroup->alpha = 1;
  });
}

void levelManager::Update() { FadeCoin(); }

void levelManager::OnDestroy() {
  // The run's scene goes (back to the menu, the next run, the end of the session): so does the run.
  RunMarks::Ended(score);
  UnRegisterForAdWatch();
  CoinPurse::Unlisten(coinsMoved_);
  Singleton::Release(instance, *this);
}

void levelManager::Pause() {
  // The direction chosen last must win. The fade steps cancel each other, but two presses in
  // one frame make both steps due together, and the older one would cancel the newer.
  if (paused) {
    if (_didUnpause.hasSubscribers()) _didUnpause.Raise();
    fadeIn_.Cancel();
    fadeOut_ = InvokeRepeating("FadeOutPauseMenu", [this] { FadeOutPauseMenu(); }, 0.01f, 0.1f);
  } else {
    if (_didPause.hasSubscribers()) _didPause.Raise();
    fadeOut_.Cancel();
    fadeIn_ = InvokeRepeating("FadeInPauseMenu", [this] { FadeInPauseMenu(); }, 0.01f, 0.1f);
  }
  paused = !paused;
}

// One step of a panel's fade, in (+1) or out (-1): the opposite fade is cancelled at every step,
// this one once the panel is wholly shown (it then takes touches) or wholly gone.
void levelManager::StepFade(CanvasGroup* group, int direction, RepeatingCall& self, RepeatingCall& opposite) {
  opposite.Cancel();
  if (!group) return;
  group->interactable = direction > 0;
  float step = 5 * fadeTime * Time::deltaTime();
  group->alpha = std::clamp(group->alpha + float(direction) * step, 0.f, 1.f);
  if (group->alpha >= 1 && direction > 0) {
    group->blocksRaycasts = true;
    self.Cancel();
  } else if (group->alpha <= 0 && direction < 0) {
    group->blocksRaycasts = false;
    self.Cancel();
  }
}

void levelManager::FadeInPauseMenu() { StepFade(pauseMenuGroup.get(), +1, fadeIn_, fadeOut_); }
void levelManager::FadeOutPauseMenu() { StepFade(pauseMenuGroup.get(), -1, fadeOut_, fadeIn_); }

void levelManager::Scored(int scoreAmount) {
  score = SaturatingAdd(score, scoreAmount);
  if (scoreDisplay) {
    scoreDisplay->text = std::to_string(score);
    if (gameOverScoreDisplay) gameOverScoreDisplay->text = scoreDisplay->text;
  }
  if (fctCanvasScript && pc) fctCanvasScript->SetFCT(pc->transform().position(), scoreAmount);
}

// The two differ no more: every coin figure follows every move (CoinPurse).
void levelManager::GainCoinsIngame(int amount) { GainCoins(amount); }

void levelManager::FadeCoin() {
  if (ingameCoinDisplayGroup && ingameCoinDisplayGroup->alpha >= 0)
    ingameCoinDisplayGroup->alpha -= 0.2f * fadeTime * Time::deltaTime();
}

void levelManager::GainCoins(int amount) {
  CoinPurse::Move(CoinLedger::Entry::Pickup, amount);
  lootFloat += float(amount);
}

void levelManager::LoseCoins(int amount) { CoinPurse::Move(CoinLedger::Entry::Revive, -int64_t(amount)); }

// Every coin figure of the run follows the saved total the moment it moves.
void levelManager::ShowCoins(int total) {
  const std::string text = std::to_string(total);
  if (ingameCoinDisplay) ingameCoinDisplay->text = text;
  if (currCoinText) currCoinText->text = text;
  SetCoinsDisplay(total);
}

void levelManager::SetCoinsDisplay(int amount) {
  if (!coinsText) return;
  coinsText->text = std::to_string(amount);
  if (coinsTextStore) coinsTextStore->text = coinsText->text;
}

void levelManager::MakeACoin(Vec3 position) { Instantiate(singleCoin, position, singleCoin.rotation()); }

Coroutine levelManager::Flicker(Ref<SpriteRenderer> sprite) {
  if (sprite) sprite->SetEnabled(true);
  co_await WaitForSeconds(0.2f);
  if (sprite) sprite->SetEnabled(false);
}

void levelManager::GameOver() {
  newBest = Prefs::GetInt(PrefKeys::kHighscore, 0) < score;
  if (newBest) {
    Prefs::SetInt(PrefKeys::kHighscore, score);
    Prefs::SetInt(PrefKeys::kNewHighScore, 1);
    // The leaderboard hears of every new best as it is made.
    if (reportHighScore) reportHighScore(score);
  }
  Prefs::SetInt(PrefKeys::kLastscore, score);
  // The run among the best runs; a revived run that dies again counts once, with its last score.
  const BestRuns::Run run{score, BestRuns::Today(), Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin)};
  BestRuns::Record(run, recordedRun_);
  recordedRun_ = run;
  // Each death checks the achievements by score, so a revived run that goes on to a higher
  // score reports the thresholds it reaches at its next death.
  CheckAchievments();
  ShowRespawnMenu();
}

void levelManager::BackToMenu() {
  if (menuScript.fadeDelay) StartCoroutine("FadeDelay", menuScript.fadeDelay());
}

void levelManager::PlayButtonClick() {
  if (soundManager::instance) soundManager::instance->PlayClip(SoundClip::buttonClick, 0.7f);
}

void levelManager::CheckAchievments() {
  for (int n = 0; n < 5; ++n) {
    if (score < kAchievements[size_t(n)].score) break;
    if (Prefs::GetInt(kAchievementIds[n], 0) != 0) continue;
    if (reportAchievement && reportAchievement(kAchievementIds[n], kIosAchievementIds[n]))
      Prefs::SetInt(kAchievementIds[n], 1);
  }
}

void levelManager::WriteState(StateWriter& out) const {
  out.Field("paused", paused);
  out.Field("score", score);
  out.Field("fadeTime", fadeTime);
  out.Field("lootFloat", lootFloat);
  out.Field("validRespawn", _validRespawn);
  out.Field("newBest", newBest);
  out.Field("revivePrice", revivePrice);
  out.Field("currentPanel", CurrentPanel());
  out.Field("coins", Prefs::GetInt(PrefKeys::kCoins, 0));
  if (scoreDisplay) out.Field("scoreDisplay", scoreDisplay->text);
  if (ingameCoinDisplayGroup) out.Field("ingameCoinDisplayAlpha", ingameCoinDisplayGroup->alpha);
}
