// The menu's coin and score texts, its floating coin text and the shake of the shop's coin
// counter.
#include "menus/MenuManager.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "run/CoinPurse.h"

using namespace sky;

// The first counter gates the other two: without coinsText the store and IAP counters keep their
// old text as well.
void MenuManager::SetCoinsDisplay(int amount) {
  if (!coinsText) return;
  coinsText->text = std::to_string(amount);
  if (coinsTextStore) coinsTextStore->text = coinsText->text;
  if (coinsTextIAP) coinsTextIAP->text = coinsText->text;
}

// Only the high score comes from the argument; the last score is read from the saved prefs, 0 when
// none was saved.
void MenuManager::SetHighScoreDisplay(int amount) {
  if (highScoreText) highScoreText->text = std::to_string(amount);
  if (lastScoreText) lastScoreText->text = std::to_string(Prefs::GetInt(PrefKeys::kLastscore, 0));
}

// Both save through the purse, whose listeners (this menu's texts among them) show the new
// total at once.
void MenuManager::GainCoins(int amount, CoinLedger::Entry why) {
  Log::Info(std::to_string(CoinPurse::Balance()));
  Log::Info(std::to_string(CoinPurse::Move(why, amount)));
}

// The amount is widened to 64 bits before the sign flips, so even the lowest int negates without
// overflow; 50 is booked as -50.
void MenuManager::LoseCoins(int amount, CoinLedger::Entry why) { CoinPurse::Move(why, -int64_t(amount)); }

void MenuManager::SetMenuFCT(Vec2 pos, int p) {
  if (fctTextTransform) fctTextTransform->anchoredPosition = pos;
  StartCoroutine("StartMenuFCT", StartMenuFCT(p));
}

void MenuManager::SetMenuFCTForAds(Vec2 pos, int p) {
  if (fctTextTransform) fctTextTransform->anchoredPosition = pos;
  StartCoroutine("StartMenuFCTForAds", StartMenuFCTForAds(p));
}

Coroutine MenuManager::StartMenuFCT(int points) {
  if (!fctText || !fctTextGroup || !fctTextTransform) co_return;
  fctText->text = std::string("-").append(std::to_string(points));
  fctTextGroup->alpha = 1;
  // The references are tested again each frame, since the text may be destroyed while the
  // coroutine waits.
  while (fctTextGroup && fctTextGroup->alpha > 0) {
    // Half the alpha range per second: the text is gone after about 2 seconds, having risen about
    // 200 units at any frame rate.
    fctTextGroup->alpha -= 0.5f * Time::deltaTime();
    if (fctTextTransform) fctTextTransform->anchoredPosition.y += 100 * Time::deltaTime();
    co_await NextFrame();
  }
}

Coroutine MenuManager::StartMenuFCTForAds(int points) {
  if (!fctText || !fctTextGroup || !fctTextTransform) co_return;
  fctText->text = std::string("+").append(std::to_string(points));
  fctTextGroup->alpha = 1;
  // GetAdReward starts this fade without giving a position, so the climb begins at the anchor's
  // origin.
  fctTextTransform->anchoredPosition = {0, 0};
  while (fctTextGroup && fctTextGroup->alpha > 0) {
    // Half the speed of the spending text: about 4 seconds for the same 200 units.
    fctTextGroup->alpha -= 0.25f * Time::deltaTime();
    if (fctTextTransform) fctTextTransform->anchoredPosition.y += 50 * Time::deltaTime();
    co_await NextFrame();
  }
}

Coroutine MenuManager::Shake(Ref<RectTransform> obj) {
  if (!obj) co_return;
  // SetSkin checks this flag before starting a shake; a second one begun midway would take a
  // displaced position as its start and leave the counter there.
  shaking = true;
  const Vec2 start = obj->anchoredPosition;
  float amplitudeX = 8.5f, amplitudeY = 8.5f;
  constexpr float kSettle = 0.4f;
  while (amplitudeX > 0 && obj) {
    obj->anchoredPosition = start + Vec2{Random::Range(-amplitudeX, amplitudeX), Random::Range(-amplitudeY, amplitudeY)};
    // The swing shrinks per frame, not per second: 8.5 in steps of 0.4 gives 22 frames, so the
    // shake is shorter at higher frame rates.
    amplitudeX -= kSettle;
    amplitudeY -= kSettle;
    co_await NextFrame();
  }
  if (obj) obj->anchoredPosition = start;
  shaking = false;
}
