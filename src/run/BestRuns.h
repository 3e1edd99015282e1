#pragma once
// BestRuns: the player's best runs (score, day, character), best first, for the in-game
// leaderboard. Kept in saved keys of their own beside the older ones, which they leave alone:
// "bestRun<N>Score" (int), "bestRun<N>Date" ("2027-01-05") and "bestRun<N>Character" for N
// from 0 to kKept - 1; a slot whose score is 0 or missing is empty, so a save from before the
// list existed simply starts with none.
#include <optional>
#include <string>
#include <vector>

class BestRuns {
 public:
  static constexpr int kKept = 5;

  struct Run {
    int score = 0;
    std::string date;
    std::string character;
    bool operator==(const Run&) const = default;
  };

  // The kept runs, best first.
  static std::vector<Run> Load();
  // Keeps `run` when it is among the best (a score above 0). `replacing`: an earlier entry of
  // the same run (a revived run that dies again), taken out first so a run counts once.
  static void Record(const Run& run, const std::optional<Run>& replacing = std::nullopt);
  // Today on this device, as "2027-01-05".
  static std::string Today();
};
