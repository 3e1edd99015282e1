/*
 * Writes the menu's numbers into its texts and animates two of them frame by frame. Coin changes
 * go to the purse and do not touch the texts here; the display follows when the purse's listener
 * calls SetCoinsDisplay. The animations run as coroutines on the owner and check their objects
 * again after each wait, because a scene change can remove them in between.
 */
#include "menus/MenuFigures.h"

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "run/CoinPurse.h"
#include "run/PrefKeys.h"

using namespace sky;

void MenuFigures::GainCoins(int amount, CoinLedger::Entry why) {
  Log::Info(std::to_string(CoinPurse::Balance()));
  Log::Info(std::to_string(CoinPurse::Move(why, amount)));
}

// Widened before the sign is turned, so that even the lowest int can be negated.
void MenuFigures::LoseCoins(int amount, CoinLedger::Entry why) { CoinPurse::Move(why, -int64_t(amount)); }

void MenuFigures::SetCoinsDisplay(int amount) {
  // Without the main text the two copies are not updated either.
  if (!t_.coins) return;
  t_.coins->text = std::to_string(amount);
  if (t_.coinsStore) t_.coinsStore->text = t_.coins->text;
  if (t_.coinsIAP) t_.coinsIAP->text = t_.coins->text;
}

void MenuFigures::SetHighScoreDisplay(int amount) {
  if (t_.highScore) t_.highScore->text = std::to_string(amount);
  if (t_.lastScore) t_.lastScore->text = std::to_string(Prefs::GetInt(PrefKeys::kLastscore, 0));
}

void MenuFigures::PlaceFloat(Vec2 pos) {
  if (t_.fctTransform) t_.fctTransform->anchoredPosition = pos;
}

void MenuFigures::FloatLoss(Vec2 pos, int points) {
  PlaceFloat(pos);
  owner_.StartCoroutine("StartMenuFCT", StartMenuFCT(points));
}

void MenuFigures::FloatGain(Vec2 pos, int points) {
  PlaceFloat(pos);
  FloatGain(points);
}

void MenuFigures::FloatGain(int points) { owner_.StartCoroutine("StartMenuFCTForAds", StartMenuFCTForAds(points)); }

Coroutine MenuFigures::StartMenuFCT(int points) {
  if (!t_.fct || !t_.fctGroup || !t_.fctTransform) co_return;
  t_.fct->text = std::string("-").append(std::to_string(points));
  t_.fctGroup->alpha = 1;
  while (t_.fctGroup && t_.fctGroup->alpha > 0) {
    // Alpha falls from 1 by 0.5 a second, so the text lasts 2 s and climbs about 200 units.
    t_.fctGroup->alpha -= 0.5f * Time::deltaTime();
    if (t_.fctTransform) t_.fctTransform->anchoredPosition.y += 100 * Time::deltaTime();
    co_await NextFrame();
  }
}

Coroutine MenuFigures::StartMenuFCTForAds(int points) {
  if (!t_.fct || !t_.fctGroup || !t_.fctTransform) co_return;
  t_.fct->text = std::string("+").append(std::to_string(points));
  t_.fctGroup->alpha = 1;
  t_.fctTransform->anchoredPosition = {0, 0};
  while (t_.fctGroup && t_.fctGroup->alpha > 0) {
    // Half the fade and half the speed of a loss: 4 s, for the same climb of about 200 units.
    t_.fctGroup->alpha -= 0.25f * Time::deltaTime();
    if (t_.fctTransform) t_.fctTransform->anchoredPosition.y += 50 * Time::deltaTime();
    co_await NextFrame();
  }
}

void MenuFigures::ShakeShopCoins() {
  // A second shake would take a displaced position as its start and leave the counter there for
  // good.
  if (shaking_ || !t_.coinsStore) return;
  owner_.StartCoroutine("Shake", Shake(Ref<RectTransform>(t_.coinsStore->gameObject().GetComponent<RectTransform>())));
}

Coroutine MenuFigures::Shake(Ref<RectTransform> obj) {
  if (!obj) co_return;
  shaking_ = true;
  const Vec2 start = obj->anchoredPosition;
  float amplitudeX = 8.5f, amplitudeY = 8.5f;
  constexpr float kSettle = 0.4f;
  // Counted in frames, not seconds: the amplitude goes 8.5, 8.1 and so on down to 0.1 in the 22nd
  // pass, and the next step takes it below zero.
  while (amplitudeX > 0 && obj) {
    obj->anchoredPosition = start + Vec2{Random::Range(-amplitudeX, amplitudeX), Random::Range(-amplitudeY, amplitudeY)};
    amplitudeX -= kSettle;
    amplitudeY -= kSettle;
    co_await NextFrame();
  }
  if (obj) obj->anchoredPosition = start;
  // Reached even when the counter vanished during the shake, so the flag does not stay set.
  shaking_ = false;
}
