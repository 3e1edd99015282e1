#include "services/nativeAPImanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/ServicesFixture.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"

using namespace sky;

namespace {

class nativeAPImanagerTest : public ServicesTest {
 protected:
  nativeAPImanager& Manager(bool amazon = false) {
    nativeAPImanager& m = scene().CreateObject("NativeApiManager").AddComponent<nativeAPImanager>();
    // Set before the frame below, because start-up reads the flag to save it and to decide about
    // signing in.
    m.AmazonPlatform = amazon;
    Frames(1);
    return m;
  }
  // The plug-in calls made so far, as "Method arg1 | arg2".
  std::vector<nlohmann::json> Calls() const { return Lines(SandboxPlugin::kCallsFile); }
  std::vector<std::string> Alerts() {
    std::vector<std::string> seen;
    for (SandboxPlugin& p = Services::sandboxPlugin(); p.hasAlert(); p.DismissAlert()) seen.push_back(p.currentAlert());
    return seen;
  }
};

TEST_F(nativeAPImanagerTest, SignInCompletesLaterIntoTheSavedKeyAndTheLeaderboardOpensWhenSignedIn) {
  nativeAPImanager& m = Manager();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kAmazonPlatform, -1), 0);
  m.GameCenter_Show();  // still signing in: the alert
  EXPECT_EQ(Alerts(), std::vector<std::string>{"Google Play Games is currently unavailable"});
  Seconds(SandboxSocial::kAnswerDelay);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kGameCenterAuth), 1);
  // The request refused during sign-in is not remembered, so the leaderboard stays closed until
  // the player asks again.
  EXPECT_FALSE(Services::sandboxSocial().leaderboardOpen());
  m.GameCenter_Show();
  EXPECT_TRUE(Services::sandboxSocial().leaderboardOpen());
  EXPECT_TRUE(Alerts().empty());

  m.GameCenter_ReportHighScore(420);
  Seconds(SandboxSocial::kAnswerDelay);
  EXPECT_EQ(Log::Last(), "achievement report True");
  EXPECT_EQ(Services::sandboxSocial().TopScores(1), std::vector<std::int64_t>{420});

  SandboxOptions refused;
  refused.signinSucceeds = false;
  // Sign-in begins in a manager's first frame, so the refusing service must be in place before the
  // next manager is created.
  Configure(refused);
  Component::Destroy(m.gameObject());
  Frames(1);
  Manager();
  Seconds(SandboxSocial::kAnswerDelay);
  // The key still held 1 from the first sign-in, so a 0 shows that the refusal was written over
  // it.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kGameCenterAuth, -1), 0);
  EXPECT_EQ(Log::Last(), "Failed to authenticate GC");
}

TEST_F(nativeAPImanagerTest, AnAmazonBuildNeitherSignsInNorReportsAchievements) {
  nativeAPImanager& m = Manager(true);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kAmazonPlatform), 1);
  EXPECT_FALSE(m.GetAchievement(m.ACHIEVE_1, m.iosACHIEVE_1));
  Seconds(1);
  // Still 0 after a second, well past the usual answer, so the report was dropped and not merely
  // late.
  EXPECT_EQ(Services::sandboxSocial().Progress(m.ACHIEVE_1), 0);
  m.GameCenter_Show();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"Game Circle is currently unavailable"});
  // The saved key decides whether the leaderboard may open: set by hand, it is enough to stop the
  // alert without any sign-in.
  Prefs::SetInt(PrefKeys::kGameCenterAuth, 1);
  m.GameCenter_Show();
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(nativeAPImanagerTest, AchievementsAreReportedLaterSoTheRunManagerAsksAgainNextRun) {
  nativeAPImanager& m = Manager();
  Seconds(SandboxSocial::kAnswerDelay);
  EXPECT_EQ(m.ACHIEVE_1, levelManager::kAchievementIds[0]) << "the saved keys and the product's ids agree";
  EXPECT_FALSE(m.GetAchievement(m.ACHIEVE_2, m.iosACHIEVE_2)) << "completes only later";
  Seconds(SandboxSocial::kAnswerDelay);
  EXPECT_EQ(Log::Last(), "achievement report True");
  EXPECT_EQ(Services::sandboxSocial().Progress(m.ACHIEVE_2), 100);
}

TEST_F(nativeAPImanagerTest, LinksAndPostsGoThroughThePluginWithTheirTexts) {
  nativeAPImanager& m = Manager();
  m.VisitSocialNetwork("twitter");
  m.VisitSocialNetwork("https://example.org/other");
  m.ShareScore("facebook", 77);
  m.CrossPromo_DownloadGame("ios", "org.other.game", "B00OTHER");
  m.RateGame("org.skyclimb.Skyclimb");
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 8u);  // with the three "Loading..." alerts
  EXPECT_EQ(calls[1]["args"], nlohmann::json({"https://twitter.com/skyclimbgame"}));
  EXPECT_EQ(calls[3]["args"], nlohmann::json({"https://example.org/other"}));
  EXPECT_EQ(calls[4]["args"],
            nlohmann::json({"I just scored 77 in #Skyclimb Ruzivir ero RodiZavid league! Beat that!"}));
  EXPECT_EQ(calls[6]["method"], "DownloadGame");
  EXPECT_EQ(calls[6]["args"], nlohmann::json({"market://details?id=org.other.game",
                                              "https://play.google.com/store/apps/details?id=org.other.game"}));
  EXPECT_EQ(calls[7]["method"], "RateUs");
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"Loading...", "Loading...",
                                                std::string(SandboxPlugin::kSharedNotice) +
                                                    " I just scored 77 in #Skyclimb Ruzivir ero RodiZavid league! "
                                                    "Beat that!",
                                                "Loading..."}));

  Component::Destroy(m.gameObject());
  Frames(1);
  Manager(true).CrossPromo_DownloadGame("ios", "org.other.game", "B00OTHER");
  EXPECT_EQ(Calls().back()["args"], nlohmann::json({"amzn://apps/android?p=B00OTHER",
                                                    "https://www.amazon.com/gp/mas/dl/android?p=B00OTHER"}));
}

// Screenshots need a screen to read: an off-screen one here.
class nativeAPImanagerShotTest : public nativeAPImanagerTest {
 protected:
  void SetUp() override {
    nativeAPImanagerTest::SetUp();
    // The first engine is destroyed before the new one is built; assigning directly would have
    // both alive at once.
    engine.reset();
    EngineConfig config;
    config.render = true;
    engine = std::make_unique<Engine>(config);
  }
};

TEST_F(nativeAPImanagerShotTest, EachShareWritesTheNextScreenshotFileAndSharesItsPath) {
  nativeAPImanager& m = Manager();
  Prefs::SetInt(PrefKeys::kHighscore, 100);  // the best run's score is shared, never the last run's
  Prefs::SetInt(PrefKeys::kLastscore, 3);
  for (int n = 0; n < 2; ++n) {
    m.ShareTrophyRoom("facebook");
    Frames(3);
    const std::string path = (dir / ("imageShare" + std::to_string(n) + ".png")).string();
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_EQ(m.androidPath(), path);
    EXPECT_EQ(Prefs::GetString(PrefKeys::kShotToSave), path);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kSelfieCounter), n + 1);
    EXPECT_EQ(Calls().back()["method"], "ShareGame");
    EXPECT_EQ(Calls().back()["args"], nlohmann::json({path, "My highscore is 100! in #Skyclimb "}));
  }
  EXPECT_EQ(Services::clipboard().text(), "My highscore is 100! in #Skyclimb ");
}

}  // namespace
