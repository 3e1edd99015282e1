#pragma once
// levelManager: the hub of a run. Keeps the score, banks coins into the saved total, drives
// the in-game score and coin displays, owns the game-wide pause flag and its two events, and
// turns a death into game over (best and last scores). Reached through `instance`.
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
  // Seconds between game over and the restart of the run, while there is no revive offer.
  float restartDelay = 1.5f;

  static sky::Ref<levelManager> instance;

  // Reports an achievement (Android id, iOS id); true when the report went through. Set by the
  // native services; without them every report fails and the key stays 0.
  static std::function<bool(const std::string&, const std::string&)> reportAchievement;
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
  void GainCoinsIngame(int amount);
  void GainCoins(int amount);
  void LoseCoins(int amount);
  void MakeACoin(sky::Vec3 position);
  sky::Coroutine Flicker(sky::Ref<sky::SpriteRenderer> sprite);
  void GameOver();
  void BackToMenu();
  void PlayButtonClick();
  void CheckAchievments();
  // Until the revive offer exists, game over leads here: the next run starts at once.
  void ShowRespawnMenu();
  void RestartRun();

  void WriteState(sky::StateWriter& out) const override;

 private:
  void FadeInPauseMenu();
  void FadeOutPauseMenu();
  void FadeCoin();
  void SetCoinsDisplay(int amount);
  bool _validRespawn = true;
  sky::RepeatingCall fadeIn_, fadeOut_;  // the pause menu's two fades, each cancelling the other
};
