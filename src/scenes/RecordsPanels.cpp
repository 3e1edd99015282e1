// The best runs and the achievements (menus/RecordsPanel.h): two panels of the menu, opened
// by the leaderboard button; the best runs lead on to the achievements ("AchievementsButton")
// and to the platform's own board ("PlatformBoardButton").
#include "menus/MenuManager.h"
#include "menus/RecordsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "run/Achievements.h"
#include "run/BestRuns.h"
#include "scenes/FrontEndKit.h"
#include "scenes/FrontEndParts.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace frontend {
namespace {

constexpr Vec2 kPanelSize{660, 1040};
constexpr Vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr float kRowWidth = 600;
const Color kDim = Color::Hex(0xb8aecb);

// The text starts empty and is filled in later; shrinkToFit is set because its final length is not
// known here.
Text& Column(GameObject& row, const char* name, float size, Vec2 anchor, Vec2 offset, Vec2 box, TextAlign align,
             Color color = kInk) {
  Text& t = Label(row, name, "", size, anchor, offset, box, color);
  t.alignment = align;
  t.shrinkToFit = true;
  return t;
}

void BestRunsPanel(GameObject& canvas, MenuManager& mm, RecordsPanel& records) {
  CanvasGroup& panel = Panel(canvas, "recordsPanel", kPanelSize, false, 0.55f);
  GameObject& frame = FrameOf(panel);
  Title(frame, "Best runs");
  records.runsPanel = panel;
  for (int i = 0; i < BestRuns::kKept; ++i) {
    GameObject& row = kit::Child(frame, "bestRun" + std::to_string(i));
    // Rows are 92 high at a step of 104, leaving gaps of 12. In the 1040 high panel the upper
    // button's top edge is 288 from the bottom, so six rows are the limit: the sixth ends at 140 +
    // 520 + 92 = 752, exactly there.
    kit::Place(row, kTop, {0, -140.f - 104 * float(i)}, {kRowWidth, 92});
    row.AddComponent<Image>().color = Color::Hex(0x1b1530, 0.35f);
    RecordsPanel::RunRow r;
    r.row = row;
    r.rank = Column(row, "rank", 40, kLeft, {12, 0}, {64, 80}, TextAlign::Left, kGold);
    r.score = Column(row, "score", 48, kLeft, {80, 0}, {200, 80}, TextAlign::Left, kGold);
    r.character = Column(row, "character", 34, kLeft, {290, 0}, {130, 80}, TextAlign::Left);
    // Measured from the right edge, this box starts at 600 - 12 - 164 = 424, just past the
    // character column's end at 420. Widening either one makes them overlap.
    r.date = Column(row, "date", 30, kRight, {-12, 0}, {164, 80}, TextAlign::Right, kDim);
    records.runs.push_back(r);
  }
  // Lies across the first two rows' space, so it and filled rows should not show together.
  Text& none = Label(frame, "noRuns", "No runs yet: climb!", 40, kTop, {0, -200}, {560, 64});
  none.shrinkToFit = true;
  records.noRuns = none.gameObject();

  // The button callbacks outlive this call, so they hold a copy of the Ref and test it before each
  // use; an empty one makes the press do nothing.
  const Ref<MenuManager> m(mm);
  WideButton(frame, "AchievementsButton", "Achievements", "UI/button_wide.png", kBottom, {0, 176},
             [m] { if (m) m->ShowAchievements(); }, {420, 112});
  WideButton(frame, "PlatformBoardButton", "Online board", "UI/button_wide_green.png", kBottom, {0, 48},
             [m] { if (m) m->ShowGameCenter(); }, {420, 112});
}

void AchievementsPanel(GameObject& canvas, RecordsPanel& records) {
  CanvasGroup& panel = Panel(canvas, "achievementsPanel", kPanelSize, false, 0.55f);
  GameObject& frame = FrameOf(panel);
  Title(frame, "Achievements");
  records.achievementsPanel = panel;
  for (size_t i = 0; i < kAchievements.size(); ++i) {
    GameObject& row = kit::Child(frame, "achievement" + std::to_string(i));
    // Rows are 148 high at a step of 164. Five fit the panel, the fifth ending at 130 + 656 + 148
    // = 934; a sixth would end at 1098, beyond 1040.
    kit::Place(row, kTop, {0, -130.f - 164 * float(i)}, {kRowWidth, 148});
    row.AddComponent<Image>().color = Color::Hex(0x1b1530, 0.35f);
    RecordsPanel::AchievementRow r;
    GameObject& icon = Picture(row, "icon", "UI/lock.png", kLeft, {12, 0}, {80, 80});
    icon.GetComponent<Image>()->preserveAspect = true;
    r.icon = *icon.GetComponent<Image>();
    r.title = Column(row, "title", 40, kTopLeft, {108, -14}, {330, 60}, TextAlign::Left);
    r.status = Column(row, "status", 32, kTopRight, {-12, -14}, {140, 60}, TextAlign::Right);
    // Anchored to the row's bottom, it covers 82 to 134 from the top, clear of the title, which
    // ends at 74.
    r.how = Column(row, "how", 30, kBottomLeft, {108, 14}, {480, 52}, TextAlign::Left, kDim);
    records.achievements.push_back(r);
  }
  records.earnedIcon = kit::SpriteOf("UI/check.png");
  records.lockedIcon = kit::SpriteOf("UI/lock.png");
  records.earnedColor = kGold;
  records.lockedColor = kInk;
}

}  // namespace

void BuildRecordsPanels(GameObject& canvas, MenuManager& mm) {
  GameObject& holder = kit::Child(canvas, "records");
  RecordsPanel& records = holder.AddComponent<RecordsPanel>();
  BestRunsPanel(canvas, mm, records);
  AchievementsPanel(canvas, records);
  // Comes after both builders because they supply the rows, icons and colors that the component
  // holds.
  records.Refresh();
  mm.records = records;
}

}  // namespace frontend
