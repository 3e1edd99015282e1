#pragma once
// levelManager: the hub of a run, the component the scene and every other part of the game
// know. It holds the run's state and the scene's configuration under their own names (the
// state dump writes them), the game-wide pause flag and its two events, and hands each part of
// the run the fields it uses:
//   RunScore        the score, the best and last scores, the best runs, the achievements
//   RunCoinFigures  every coin figure of the run, following the saved total
//   PanelFade       the pause menu's fades (the game-over panel has its own)
//   GameOverPanel   the panel a death opens
//   ReviveOffer     the once-per-run revive offer on it
// Every call up into the front end (the menu manager, the rewarded video, the player's
// respawn, the native services) goes through `frontEnd`, which the scene fills.
//
// Reached through `instance`: the enemies, bosses and projectiles read the pause flag and the
// player reports points and deaths from wherever they are spawned, with nothing to hand them
// the run; the scene keeps one run manager at a time (the next run is a new scene).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vec3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "run/FrontEndLink.h"
#include "run/GameOverPanel.h"
#include "run/PanelFade.h"
#include "run/ReviveOffer.h"
#include "run/RunCoinFigures.h"
#include "run/RunScore.h"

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

  // The calls up into the front end, as the scene links them.
  FrontEndLink frontEnd;

  static sky::Ref<levelManager> instance;

  // The configured achievement identifiers, 1 to 5 (Android, iOS).
  static const char* const kAchievementIds[5];
  static const char* const kIosAchievementIds[5];

  bool validRespawn() const { return revive_.valid(); }
  void SetValidRespawn(bool v) { revive_.SetValid(v); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Pause();
  void Scored(int scoreAmount) { score_.Add(scoreAmount); }
  // The run's coin moves, saved through CoinPurse (every coin figure follows at once); gains
  // add to the loot the game-over panel shows. LoseCoins is the revive's price.
  void GainCoinsIngame(int amount);
  void GainCoins(int amount);
  void LoseCoins(int amount);
  void MakeACoin(sky::Vec3 position);
  sky::Coroutine Flicker(sky::Ref<sky::SpriteRenderer> sprite);
  // A death: the scores banked (RunScore), then the game-over panel.
  void GameOver();
  void BackToMenu();
  void PlayButtonClick();
  void CheckAchievments() const { score_.CheckAchievements(); }

  // The game-over panel and the revive offer (GameOverPanel, ReviveOffer).
  void ShowRespawnMenu();
  void CloseRespawnMenu() { gameOver_.Close(); }
  void QuickCloseRespawnMenu() { gameOver_.CloseAtOnce(); }
  void RespawnPC() { revive_.Revive(); }
  void WatchVideoAd() { revive_.PlayVideo(); }
  void OnVideoWatched(int /*cw*/) { revive_.OnVideoWatched(); }
  void RegisterForAdWatch() { revive_.Listen(); }
  void UnRegisterForAdWatch() { revive_.StopListening(); }
  // Which panel of the run is up: "pauseMenu", "respawnMenu" or "" (for the dump).
  std::string CurrentPanel() const;

  void WriteState(sky::StateWriter& out) const override;

 private:
  // The parts, each handed the fields it uses (declared after them).
  RunScore score_{score, {scoreDisplay, gameOverScoreDisplay, fctCanvasScript, pc}, frontEnd};
  RunCoinFigures coins_{{ingameCoinDisplay, ingameCoinDisplayGroup, currCoinText, coinsText, coinsTextStore, fadeTime}};
  PanelFade pauseFade_{*this, pauseMenuGroup, fadeTime, "FadeInPauseMenu", "FadeOutPauseMenu"};
  GameOverPanel gameOver_{
      *this,
      {respawnGroup, deathLootText, currCoinText, deathScoreText, highScoreText, newBestBadge, pauseButton, fadeTime},
      frontEnd};
  ReviveOffer revive_{{respawnPopUp, adCurrentlyNotAva, adCurrentlyAva, respawnForCoinsButton, pauseButton, revivePrice},
                      gameOver_,
                      frontEnd};
};
