#pragma once
// MenuFigures: the menu's coins and figures. The coin total shows on the main menu, in the character
// shop and in the coin store (the two copy the main menu's text); the best and the last score
// show on the main menu; one floating text shows a coin change ("-N" rising over 2 s, "+N"
// for a video's reward from the centre over 4 s); and the shop's coin counter shakes when the
// player cannot afford a character (22 frames, never two at once).
//
// The texts are the menu manager's fields as the scene wires them; the floating text and the
// shake are timed sequences of the menu manager ("StartMenuFCT", "StartMenuFCTForAds",
// "Shake").
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/CoinLedger.h"

class MenuFigures {
 public:
  // The menu manager's texts, by reference: the scene sets them after the manager is made.
  struct Texts {
    sky::Ref<sky::Text>& coins;
    sky::Ref<sky::Text>& coinsStore;
    sky::Ref<sky::Text>& coinsIAP;
    sky::Ref<sky::Text>& highScore;
    sky::Ref<sky::Text>& lastScore;
    sky::Ref<sky::Text>& fct;
    sky::Ref<sky::CanvasGroup>& fctGroup;
    sky::Ref<sky::RectTransform>& fctTransform;
  };
  MenuFigures(sky::Component& owner, Texts texts) : owner_(owner), t_(texts) {}

  // Coin moves, booked in the ledger as `why`. They save through the purse, whose listeners
  // (these texts among them) show the new total at once; a gain logs the old and new totals.
  static void GainCoins(int amount, CoinLedger::Entry why);
  static void LoseCoins(int amount, CoinLedger::Entry why);

  void SetCoinsDisplay(int amount);
  // The best score as given, the last one as saved.
  void SetHighScoreDisplay(int amount);
  // The floating text at `pos`, showing a loss of `points`.
  void FloatLoss(sky::Vec2 pos, int points);
  // The floating text showing a gain of `points`; it always starts at the centre, so `pos`
  // is overridden at once.
  void FloatGain(sky::Vec2 pos, int points);
  void FloatGain(int points);
  // Shakes the shop's coin counter unless a shake is running.
  void ShakeShopCoins();
  bool shaking() const { return shaking_; }

 private:
  void PlaceFloat(sky::Vec2 pos);
  sky::Coroutine StartMenuFCT(int points);
  sky::Coroutine StartMenuFCTForAds(int points);
  sky::Coroutine Shake(sky::Ref<sky::RectTransform> obj);

  sky::Component& owner_;
  Texts t_;
  bool shaking_ = false;
};
