/*
 * Holds no list in memory: the saved keys are the only state, so Record loads the runs, drops the
 * replaced one, inserts the new one in order and rewrites every slot.
 */
#include "run/BestRuns.h"

#include <algorithm>
#include <ctime>

#include "platform/storage/Prefs.h"

using sky::Prefs;

namespace {
std::string Key(int n, const char* field) { return "bestRun" + std::to_string(n) + field; }
}  // namespace

std::vector<BestRuns::Run> BestRuns::Load() {
  std::vector<Run> runs;
  for (int n = 0; n < kKept; ++n) {
    Run r{Prefs::GetInt(Key(n, "Score"), 0), Prefs::GetString(Key(n, "Date"), ""),
          Prefs::GetString(Key(n, "Character"), "")};
    if (r.score > 0) runs.push_back(std::move(r));
  }
  // Kept best first; sorted again in case the keys were edited by hand.
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.score > b.score; });
  return runs;
}

void BestRuns::Record(const Run& run, const std::optional<Run>& replacing) {
  std::vector<Run> runs = Load();
  if (replacing) {
    // Matches score, date and character together, and erases one entry even when two are
    // identical.
    const auto it = std::find(runs.begin(), runs.end(), *replacing);
    if (it != runs.end()) runs.erase(it);
  }
  if (run.score > 0) {
    // After the runs of the same score already kept: the earlier one stays ahead.
    const auto at = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.score < run.score; });
    // With 90, 70, 40 kept, a new 70 goes in before the 40. A full list without a lower score puts
    // it last, and the resize below cuts it off.
    runs.insert(at, run);
  }
  if (runs.size() > size_t(kKept)) runs.resize(kKept);
  // Unused slots are written as score 0, so Load skips them.
  for (int n = 0; n < kKept; ++n) {
    const Run empty;
    const Run& r = n < int(runs.size()) ? runs[size_t(n)] : empty;
    Prefs::SetInt(Key(n, "Score"), r.score);
    Prefs::SetString(Key(n, "Date"), r.date);
    Prefs::SetString(Key(n, "Character"), r.character);
  }
}

std::string BestRuns::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}
