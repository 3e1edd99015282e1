#pragma once
// RecordsPanel: what the player has done, in two menu panels: the best runs (score, day,
// character; BestRuns) beside the way to the platform's own board, and the achievements, each
// earned or not with how to earn it (Achievements). Filled from the saved keys each time one
// is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RecordsPanel : public sky::Component {
 public:
  struct RunRow {
    sky::Ref<sky::GameObject> row;
    sky::Ref<sky::Text> rank, score, character, date;
  };
  struct AchievementRow {
    sky::Ref<sky::Image> icon;
    sky::Ref<sky::Text> title, how, status;
  };

  sky::Ref<sky::CanvasGroup> runsPanel, achievementsPanel;
  std::vector<RunRow> runs;  // as many as BestRuns keeps
  sky::Ref<sky::GameObject> noRuns;
  std::vector<AchievementRow> achievements;  // in the order of kAchievements
  sky::Sprite earnedIcon, lockedIcon;
  sky::Color earnedColor, lockedColor;

  void Refresh();
  void WriteState(sky::StateWriter& out) const override;
};
