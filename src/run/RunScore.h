#pragma once
// RunScore: the points of one run and what each death makes of them. A gain shows on the
// in-game score (and the game-over panel's copy of it) and floats up from the knight; a death
// saves the last score and, when it beat the best, the best score with the flag the menu
// shows the share screen for and the leaderboard's report; it enters the run among the best
// runs and checks the achievements by score. A revived run that dies again counts once, with
// its last score, and reports the thresholds it has reached since.
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "presentation/FCTCanvas.h"
#include "run/BestRuns.h"
#include "run/FrontEndLink.h"

class RunScore {
 public:
  // The run manager's fields, read when they are used (the scene sets them).
  struct Shown {
    const sky::Ref<sky::Text>& scoreDisplay;
    const sky::Ref<sky::Text>& gameOverScoreDisplay;  // always the same text as scoreDisplay
    const sky::Ref<FCTCanvas>& floatingText;
    const sky::Ref<sky::GameObject>& pc;              // where the floating text rises
  };
  RunScore(int& score, Shown shown, const FrontEndLink& frontEnd);

  void Add(int amount);
  // The death's part: best and last scores, the best runs, the achievements. True when this
  // death beat the saved best.
  bool Bank();
  // Reports each achievement whose score has been reached and that was not reported yet; a
  // report that fails is tried again at the next check.
  void CheckAchievements() const;

 private:
  int& score_;
  Shown shown_;
  const FrontEndLink& frontEnd_;
  std::optional<BestRuns::Run> recordedRun_;  // this run's entry among the best runs
};
