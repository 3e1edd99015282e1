/*
 * Copies the saved coin total into the texts that exist, first on Follow and then on each move
 * CoinPurse announces.
 */
#include "run/RunCoinFigures.h"

#include <string>

#include "platform/core/Time.h"

using namespace sky;

void RunCoinFigures::Follow() {
  Show(CoinPurse::Balance());
  // The listener captures `this`, so Stop must run before this object is destroyed.
  moved_ = CoinPurse::Listen([this](int total) {
    Show(total);
    // The counter shows itself for every move (a revive paid, not only a coin picked up).
    if (figures_.ingameCoinDisplayGroup) figures_.ingameCoinDisplayGroup->alpha = 1;
  });
}

void RunCoinFigures::Stop() { CoinPurse::Unlisten(moved_); }

void RunCoinFigures::Fade() {
  CanvasGroup* glow = figures_.ingameCoinDisplayGroup.get();
  if (glow && glow->alpha >= 0) glow->alpha -= 0.2f * figures_.fadeTime * Time::deltaTime();
}

void RunCoinFigures::Show(int total) {
  const std::string text = std::to_string(total);
  if (figures_.ingameCoinDisplay) figures_.ingameCoinDisplay->text = text;
  if (figures_.currCoinText) figures_.currCoinText->text = text;
  // The store's text is reached only through the menu's: without coinsText it stays unchanged.
  if (!figures_.coinsText) return;
  figures_.coinsText->text = text;
  if (figures_.coinsTextStore) figures_.coinsTextStore->text = figures_.coinsText->text;
}
