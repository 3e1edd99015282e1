/*
 * Fills and shows the panel of a finished run in two steps: Fill writes the texts from the run and
 * the saved keys, and Open starts the fade. The run manager decides the revive offer between them,
 * from the coin total Fill returns.
 */
#include "run/GameOverPanel.h"

#include <charconv>
#include <string>

#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {
// A float in its shortest decimal form: 12 shows as "12", 2.5 as "2.5".
std::string Shortest(float v) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the range up to `end`.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : std::to_string(v);
}
}  // namespace

GameOverPanel::GameOverPanel(Component& owner, Parts parts, const FrontEndLink& frontEnd)
    : parts_(parts),
      frontEnd_(frontEnd),
      fade_(owner, parts.respawnGroup, parts.fadeTime, "FadeInRespawnMenu", "FadeOutRespawnMenu") {}

int GameOverPanel::Fill(int score, float& loot, bool newBest) {
  if (parts_.deathLootText) parts_.deathLootText->text = std::string("+").append(Shortest(loot));
  // Clears the caller's own variable, so after a revive the next death shows only the coins gained
  // since this one.
  loot = 0;
  if (parts_.deathScoreText) parts_.deathScoreText->text = std::to_string(score);
  if (parts_.highScoreText) parts_.highScoreText->text = std::to_string(Prefs::GetInt(PrefKeys::kHighscore, 0));
  const int coins = Prefs::GetInt(PrefKeys::kCoins, 0);
  if (parts_.currCoinText) parts_.currCoinText->text = std::to_string(coins);
  if (parts_.newBestBadge) parts_.newBestBadge->SetActive(newBest);
  frontEnd_.SetCurrentPanel(parts_.respawnGroup);
  return coins;
}

void GameOverPanel::Open() {
  if (parts_.pauseButton) parts_.pauseButton->SetActive(false);
  fade_.In();
}
