#pragma once
// levelManager: the hub of a run. Keeps the score, banks coins into the saved total, drives
// the in-game score and coin displays, owns the game-wide pause flag and its two events, and
// turns a death into game over (best and last scores) and the game-over panel with its
// once-per-run revive offer (levelManagerRevive.cpp). Reached through `instance`.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RepeatingCall.h"
#include "platform/core/Template.h"
#include "platform/math/Vec3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "run/BestRuns.h"
#include "run/FrontEndLink.h"
#include "run/VideoAdLink.h"

class pcControl;
class FCTCanvas;

class levelManager : public sky::Component {
 public:
  sky::Event<> _didPause;
  sky::Event<> _didUnpause;
  bool paused = false;
  int score = 0;
  sky::Ref<sky::Text> scoreDisplay;
  sky::Ref<sky::Text> gameOverScoreDisplay;
  sky::Ref<sky::GameObject> pc;
  sky::Ref<pcControl> pcScript;  // the player's controller on `pc`, wired by the scene
  sky::Ref<sky::CanvasGroup> pauseMenuGroup;
  sky::Ref<sky::CanvasGroup> respawnGroup;
  sky::Ref<FCTCanvas> fctCanvasScript;
  sky::Ref<sky::Text> coinsText;       // optional
  sky::Ref<sky::Text> coinsTextStore;  // optional
  sky::Template singleCoin;
  sky::Ref<sky::CanvasGroup> ingameCoinDisplayGroup;
  sky::Ref<sky::Text> ingameCoinDisplay;
  float fadeTime = 2;
  float lootFloat = 0;

  // --- The game-over panel and its revive offer ---
  sky::Ref<sky::GameObject> respawnPopUp;         // the offer, holding the countdown bar
  sky::Ref<sky::GameObject> adCurrentlyNotAva;    // hidden whenever the offer is shown
  sky::Ref<sky::GameObject> adCurrentlyAva;       // the video option
  sky::Ref<sky::GameObject> respawnForCoinsButton;
  sky::Ref<sky::Text> deathLootText, currCoinText, deathScoreText, highScoreText;
  sky::Ref<sky::GameObject> pauseButton;
  sky::Ref<sky::GameObject> newBestBadge;         // shown on the panel when this death beat the best
  // The coin option is offered above this many coins and costs them (the scene binds
  // LoseCoins(revivePrice) with RespawnPC to it): a revive never empties the balance.
  int revivePrice = 20;
  // This death's score beat the saved best (shown as the panel's badge).
  bool newBest = false;

  // The menu manager (FrontEndLink), the rewarded-video service and the player's respawn, as
  // the scene wires them: they all sit above the run.
  FrontEndLink menuScript;
  VideoAdLink ads;
  std::function<void()> respawnPlayer;

  static sky::Ref<levelManager> instance;

  // Reports an achievement (Android id, iOS id); true when the report went through. Set by the
  // native services; without them every report fails and the key stays 0.
  static std::function<bool(const std::string&, const std::string&)> reportAchievement;
  // Reports a new best score to the leaderboard; the scene sets it to the native services.
  static std::function<void(int)> reportHighScore;
  // The configured achievement identifiers, 1 to 5 (Android, iOS).
  static const char* const kAchievementIds[5];
  static const char* const kIosAchievementIds[5];

  bool validRespawn() const { return _validRespawn; }
  void SetValidRespawn(bool v) { _validRespawn = v; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Pause();
  void Scored(int scoreAmount);
  // The run's coin moves, saved through CoinPurse (every coin figure follows at once); gains
  // add to the loot the game-over panel shows. LoseCoins is the revive's price.
  void GainCoinsIngame(int amount);
  void GainCoins(int amount);
  void LoseCoins(int amount);
  void MakeACoin(sky::Vec3 position);
  sky::Coroutine Flicker(sky::Ref<sky::SpriteRenderer> sprite);
  void GameOver();
  void BackToMenu();
  void PlayButtonClick();
  void CheckAchievments();

  // The revive offer (levelManagerRevive.cpp).
  void ShowRespawnMenu();
  void CloseRespawnMenu();
  void QuickCloseRespawnMenu();
  void RespawnPC();
  void WatchVideoAd();
  void OnVideoWatched(int cw);
  void RegisterForAdWatch();
  void UnRegisterForAdWatch();
  // Which panel of the run is up: "pauseMenu", "respawnMenu" or "" (for the dump).
  std::string CurrentPanel() const;

  void WriteState(sky::StateWriter& out) const override;

 private:
  void StepFade(sky::CanvasGroup* group, int direction, sky::RepeatingCall& self, sky::RepeatingCall& opposite);
  void FadeInPauseMenu();
  void FadeOutPauseMenu();
  void FadeCoin();
  void SetCoinsDisplay(int amount);
  void ShowCoins(int total);
  void FadeInRespawnMenu();
  void FadeOutRespawnMenu();
  bool _validRespawn = true;
  sky::RepeatingCall fadeIn_, fadeOut_;  // the pause menu's two fades, each cancelling the other
  sky::RepeatingCall respawnIn_, respawnOut_;  // the game-over panel's two fades
  std::optional<BestRuns::Run> recordedRun_;  // this run's entry among the best runs
  long coinsMoved_ = 0;                 // the listener to the coin total
  VideoAdLink::Token adWatch_ = 0;       // the subscription to the video reward, 0 when none
};
