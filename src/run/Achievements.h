#pragma once
// Achievements: the five the game awards, each for a score reached in one run, with the
// identifiers the platforms' services know them by (the Android one is also the saved key
// set to 1 once the report went through) and what the achievements panel says of them.
#include <array>

#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

struct Achievement {
  const char* androidId;
  const char* iosId;
  int score;          // reached in one run
  const char* title;
  const char* how;    // how to earn it, as the panel says it
};

inline constexpr std::array<Achievement, 5> kAchievements{{
    {"achievement_score_100", "skyclimb.score100", 100, "First steps", "Score 100 in one run"},
    {"achievement_score_200", "skyclimb.score200", 200, "Above the roofs", "Score 200 in one run"},
    {"achievement_score_300", "skyclimb.score300", 300, "Cloud walker", "Score 300 in one run"},
    {"achievement_score_400", "skyclimb.score400", 400, "Storm rider", "Score 400 in one run"},
    {"achievement_score_500", "skyclimb.score500", 500, "Sky high", "Score 500 in one run"},
}};

// Earned once a run reached its score (the best score says so), reported or not yet.
inline bool Earned(const Achievement& a) {
  return sky::Prefs::GetInt(PrefKeys::kHighscore, 0) >= a.score || sky::Prefs::GetInt(a.androidId, 0) != 0;
}
