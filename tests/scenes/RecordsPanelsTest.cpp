// The leaderboard button in the real game scene: the player's best runs (score, day,
// character), the achievements each earned or not with how to earn it, and the platform's
// own board from there.
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/BestRuns.h"
#include "run/PrefKeys.h"
#include "scenes/GameSceneTest.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

// SetUp stops short of loading the scene, so a test can first write the scores and runs it wants
// and then call Open.
class RecordsPanelsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartEngine(false);
    AnAdult();
  }
  void Open() {
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    // The delay is in seconds and the engine runs in frames, 60 to the second. The cast drops a
    // fraction of a frame, which the two extra frames make up for: a delay of 0.51 would give 30 +
    // 2 = 32. By then the social service has answered the sign-in.
    engine->RunFrames(int(SandboxSocial::kAnswerDelay * 60) + 2);
  }
  void Press(const std::string& name) {
    GameObject* o = engine->scene().Find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    // Invokes the button directly, so this shows that it is active but not that nothing covers it.
    // The 60 frames let the panel change finish before the test looks.
    o->GetComponent<Button>()->Invoke();
    engine->RunFrames(60);
  }
  bool Shown(const char* name) {
    GameObject* o = engine->scene().Find(name);
    return o && o->activeInHierarchy();
  }
  std::string Panel() { return engine->scene().FindObjectOfType<MenuManager>()->CurrentPanelName(); }
  // The text of `field` in the row object `row`.
  std::string Cell(const std::string& row, const char* field) {
    // A missing row or field comes back as a marker text, not as a crash, so a failed comparison
    // says which of the two was missing.
    GameObject* r = engine->scene().Find(row);  // finds only what is on show
    if (!r || !r->activeInHierarchy()) return "(hidden)";
    Transform* t = r->transform().Find(field);
    return t && t->gameObject().GetComponent<Text>() ? t->gameObject().GetComponent<Text>()->text : "(no field)";
  }
};

TEST_F(RecordsPanelsTest, TheLeaderboardButtonShowsTheBestRunsAndLeadsToTheAchievementsAndTheOnlineBoard) {
  Prefs::SetInt(PrefKeys::kHighscore, 250);
  // Recorded with the lower score first, so the order of the rows below proves that they are
  // sorted by score and not by when they were added.
  BestRuns::Record({120, "2027-01-03", "ninja"});
  BestRuns::Record({250, "2027-01-04", "viking"});
  Open();
  Press("LeaderboardButton");
  EXPECT_EQ(Panel(), "recordsPanel");
  EXPECT_EQ(Cell("bestRun0", "rank"), "1.");
  EXPECT_EQ(Cell("bestRun0", "score"), "250");
  EXPECT_EQ(Cell("bestRun0", "character"), "viking");
  EXPECT_EQ(Cell("bestRun0", "date"), "2027-01-04");
  EXPECT_EQ(Cell("bestRun1", "score"), "120");
  EXPECT_EQ(Cell("bestRun2", "score"), "(hidden)");
  EXPECT_FALSE(Shown("noRuns"));

  Press("AchievementsButton");
  EXPECT_EQ(Panel(), "achievementsPanel");
  // The goals go up in hundreds from 100 to 500. A best of 250 passes 100 and 200 and falls short
  // of 300, hence two earned and three not.
  const char* status[] = {"Earned", "Earned", "Not yet", "Not yet", "Not yet"};
  for (int i = 0; i < 5; ++i) {
    const std::string row = "achievement" + std::to_string(i);
    EXPECT_EQ(Cell(row, "status"), status[i]) << row;
    EXPECT_EQ(Cell(row, "how"), "Score " + std::to_string(100 * (i + 1)) + " in one run") << row;
    EXPECT_NE(Cell(row, "title"), "") << row;
  }

  // Back leads to the best runs, not straight to the menu, and the button to the platform's board
  // is pressed from there.
  Press("PanelBackButton");
  EXPECT_EQ(Panel(), "recordsPanel");
  Press("PlatformBoardButton");
  EXPECT_TRUE(Services::sandboxSocial().leaderboardOpen()) << "signed in: the platform's board";
}

TEST_F(RecordsPanelsTest, AFreshInstallHasNoRunsYetAndNothingEarned) {
  Open();
  Press("LeaderboardButton");
  EXPECT_TRUE(Shown("noRuns"));
  EXPECT_EQ(Cell("bestRun0", "score"), "(hidden)");
  Press("AchievementsButton");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Cell("achievement" + std::to_string(i), "status"), "Not yet");
}

}  // namespace
