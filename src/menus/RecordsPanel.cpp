/*
 * Fills the wired rows from the saved runs and the achievements, and reports the same texts for
 * the state dump. Refresh loads the runs anew on each call, while WriteState reads only the texts,
 * so the dump shows what the last Refresh wrote.
 */
#include "menus/RecordsPanel.h"

#include "platform/core/StateWriter.h"
#include "run/Achievements.h"
#include "run/BestRuns.h"

void RecordsPanel::Refresh() {
  const std::vector<BestRuns::Run> best = BestRuns::Load();
  for (size_t i = 0; i < runs.size(); ++i) {
    RunRow& r = runs[i];
    // With two saved runs, rows 0 and 1 are filled and the rest hidden; best[i] must not be read
    // past that.
    const bool shown = i < best.size();
    if (r.row) r.row->SetActive(shown);
    if (!shown) continue;
    if (r.rank) r.rank->text = std::to_string(i + 1) + ".";
    if (r.score) r.score->text = std::to_string(best[i].score);
    if (r.character) r.character->text = best[i].character;
    if (r.date) r.date->text = best[i].date;
  }
  if (noRuns) noRuns->SetActive(best.empty());

  // Stops at the shorter of the two lists, as both are indexed by i.
  for (size_t i = 0; i < achievements.size() && i < kAchievements.size(); ++i) {
    const Achievement& a = kAchievements[i];
    AchievementRow& r = achievements[i];
    const bool earned = Earned(a);
    if (r.icon) r.icon->sprite = earned ? earnedIcon : lockedIcon;
    if (r.title) {
      r.title->text = a.title;
      r.title->color = earned ? earnedColor : lockedColor;
    }
    if (r.how) r.how->text = a.how;
    if (r.status) r.status->text = earned ? "Earned" : "Not yet";
  }
}

void RecordsPanel::WriteState(sky::StateWriter& out) const {
  std::vector<std::string> shown;
  for (const RunRow& r : runs)
    if (r.row && r.row->activeSelf() && r.score) shown.push_back(r.score->text);
  out.Field("runs", shown);
  std::vector<std::string> status;
  for (const AchievementRow& r : achievements)
    if (r.status) status.push_back(r.status->text);
  out.Field("achievements", status);
}
