#pragma once
// RunCoinFigures: the run's coin figures: the in-game counter, the game-over panel's total and
// the menu's and store's totals where the scene has them. Each follows the saved total the
// moment it moves (CoinPurse), whoever moved it; the counter's glow flares with every move and
// fades out over 2.5 s (at fadeTime 2).
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "run/CoinPurse.h"

class RunCoinFigures {
 public:
  // The run manager's fields, read when they are used (the scene sets them).
  struct Figures {
    const sky::Ref<sky::Text>& ingameCoinDisplay;
    const sky::Ref<sky::CanvasGroup>& ingameCoinDisplayGroup;  // the glow that flares
    const sky::Ref<sky::Text>& currCoinText;                   // on the game-over panel
    const sky::Ref<sky::Text>& coinsText;                      // optional (the menu's)
    const sky::Ref<sky::Text>& coinsTextStore;                 // optional, copies coinsText
    const float& fadeTime;
  };
  explicit RunCoinFigures(Figures figures) : figures_(figures) {}

  // Shows the saved total and follows it from now on, until Stop.
  void Follow();
  void Stop();
  // Every frame: the glow fades.
  void Fade();

 private:
  void Show(int total);
  Figures figures_;
  CoinPurse::Token moved_ = 0;
};
