#include "run/RunScore.h"

#include <string>

#include "platform/storage/Prefs.h"
#include "run/Achievements.h"
#include "run/PrefKeys.h"
#include "run/SaturatingAdd.h"

using namespace sky;

RunScore::RunScore(int& score, Shown shown, const FrontEndLink& frontEnd)
    : score_(score), shown_(shown), frontEnd_(frontEnd) {}

void RunScore::Add(int amount) {
  score_ = SaturatingAdd(score_, amount);
  if (shown_.scoreDisplay) {
    shown_.scoreDisplay->text = std::to_string(score_);
    if (shown_.gameOverScoreDisplay) shown_.gameOverScoreDisplay->text = shown_.scoreDisplay->text;
  }
  if (shown_.floatingText && shown_.pc) shown_.floatingText->SetFCT(shown_.pc->transform().position(), amount);
}

bool RunScore::Bank() {
  const bool newBest = Prefs::GetInt(PrefKeys::kHighscore, 0) < score_;
  if (newBest) {
    Prefs::SetInt(PrefKeys::kHighscore, score_);
    Prefs::SetInt(PrefKeys::kNewHighScore, 1);
    // The leaderboard hears of every new best as it is made.
    frontEnd_.ReportHighScore(score_);
  }
  Prefs::SetInt(PrefKeys::kLastscore, score_);
  const BestRuns::Run run{score_, BestRuns::Today(), Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin)};
  BestRuns::Record(run, recordedRun_);
  recordedRun_ = run;
  // Each death checks, so a revived run that goes on to a higher score reports the thresholds
  // it reaches at its next death.
  CheckAchievements();
  return newBest;
}

void RunScore::CheckAchievements() const {
  for (const Achievement& a : kAchievements) {
    if (score_ < a.score) break;
    if (Prefs::GetInt(a.androidId, 0) != 0) continue;
    if (frontEnd_.ReportAchievement(a.androidId, a.iosId)) Prefs::SetInt(a.androidId, 1);
  }
}
