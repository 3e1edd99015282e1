// The smaller sandbox back-ends: the social table, the plug-in, analytics, the product
// configuration.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/services/Clipboard.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ProductConfig.h"
#include "platform/services/SandboxAnalytics.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/ServicesFixture.h"

using namespace sky;

namespace {

// Each test begins with the set that SetUp configured from default options. A later Configure
// replaces that set, so a reference taken before it must not be used afterwards.
class SandboxServicesTest : public ServicesTest {};

TEST_F(SandboxServicesTest, SocialSignInCompletesLaterAndOnlyASignedInPlayerKeepsScores) {
  SandboxSocial& social = Services::sandboxSocial();
  std::vector<bool> answers;
  auto note = [&](bool ok) { answers.push_back(ok); };
  // Reported before signing in, so this score is answered false and dropped: TopScores(5) below
  // returns 300 and 120, without the 50.
  social.ReportScore(50, "board", note);
  social.Authenticate(note);
  EXPECT_FALSE(social.authenticated());
  Seconds(SandboxSocial::kAnswerDelay);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  social.ReportScore(120, "board", note);
  social.ReportScore(300, "board", note);
  social.ReportProgress("ach", 40, note);
  social.ReportProgress("ach", 100, note);
  // Progress keeps its highest value. This 60 comes after 100 and is still answered true, yet
  // Progress("ach") stays at 100.
  social.ReportProgress("ach", 60, note);
  Seconds(SandboxSocial::kAnswerDelay);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true, true, true}));
  EXPECT_EQ(social.TopScores(5), (std::vector<std::int64_t>{300, 120}));
  EXPECT_EQ(social.Progress("ach"), 100);

  // The table is a file in the data folder: the next launch finds the scores.
  Configure({});
  EXPECT_EQ(Services::sandboxSocial().TopScores(1), (std::vector<std::int64_t>{300}));

  // Starts a third set whose sign-in is refused. The note callback can be used again because it
  // refers to the local answers, which are cleared of their seven earlier entries first.
  SandboxOptions refused;
  refused.signinSucceeds = false;
  Configure(refused);
  answers.clear();
  Services::sandboxSocial().Authenticate(note);
  Seconds(SandboxSocial::kAnswerDelay);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SandboxServicesTest, EveryPluginCallIsAppendedToItsFileAndItsDesktopEquivalentActs) {
  SandboxPlugin& plugin = Services::sandboxPlugin();
  const std::string social = "com.quokka.simpleplugin.SocialFunctions";
  plugin.CallStatic("com.quokka.simpleplugin.Alerts", "ShowAlert", {"applicationContext", "loading..."});
  plugin.CallStatic(social, "VisitSocialNetwork", {"https://example.org/page"});
  plugin.CallStatic(social, "RateUs", {"market://details?id=x", "https://play.example/x"});
  plugin.CallStatic(social, "ShareGame", {"/data/imageShare0.png", "My highscore is 7! in #Brumble "});
  // An unknown method has no visible effect here but is still recorded, which makes the fifth
  // line.
  plugin.CallStatic(social, "Unknown", {});

  // The file is read while the plug-in is still in use, so each call must have reached it by the
  // time the call returns.
  const std::vector<nlohmann::json> lines = Lines(SandboxPlugin::kCallsFile);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["class"], "com.quokka.simpleplugin.Alerts");
  EXPECT_EQ(lines[0]["method"], "ShowAlert");
  EXPECT_EQ(lines[0]["args"], nlohmann::json({"applicationContext", "loading..."}));
  EXPECT_TRUE(lines[0]["frame"].is_number_integer());
  EXPECT_EQ(lines[3]["args"][0], "/data/imageShare0.png");

  EXPECT_EQ(Services::links().opened(), (std::vector<std::string>{"https://example.org/page", "https://play.example/x"}));
  EXPECT_EQ(Services::clipboard().text(), "My highscore is 7! in #Brumble ");
  // Alerts queue: the oldest first, then the share's notice.
  EXPECT_EQ(plugin.currentAlert(), "loading...");
  plugin.DismissAlert();
  // ShareGame leaves its text in two places: alone on the clipboard, and after kSharedNotice and a
  // space in this second alert.
  EXPECT_EQ(plugin.currentAlert(), std::string(SandboxPlugin::kSharedNotice) + " My highscore is 7! in #Brumble ");
  plugin.DismissAlert();
  EXPECT_FALSE(plugin.hasAlert());
}

TEST_F(SandboxServicesTest, AnalyticsEventsAreOneJsonObjectALine) {
  SandboxAnalytics& analytics = Services::sandboxAnalytics();
  analytics.CustomEvent("Consented", {});
  // Moves the frame count from 0 to 3 between the first two events, so the lines show that the
  // frame is taken when the event happens.
  Frames(3);
  analytics.CustomEvent("User Age", {{"age", 16}});
  analytics.CustomEvent("New Play", {{"time_elapsed", 2.5}});
  const std::vector<nlohmann::json> lines = Lines(SandboxAnalytics::kEventsFile);
  ASSERT_EQ(lines.size(), 3u);
  // Compares the whole object, so an extra or missing field fails too. The order of the keys does
  // not matter.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event": "Consented", "params": {}, "frame": 0})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"event": "User Age", "params": {"age": 16}, "frame": 3})"));
  EXPECT_EQ(lines[2]["params"]["time_elapsed"], 2.5);
  EXPECT_EQ(analytics.Count("User Age"), 1);
}

TEST_F(SandboxServicesTest, WithoutADataFolderNothingIsWrittenAndTheSocialTableLivesInMemory) {
  Services::Configure({}, "", true);
  std::filesystem::remove_all(dir);  // the fixture's own set had opened its social table here
  // The folder has to exist again, because is_empty reports an error for a path that is not there.
  std::filesystem::create_directories(dir);
  Services::sandboxAnalytics().CustomEvent("Consented", {});
  Services::plugin().CallStatic("c", "m", {});
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_TRUE(Services::sandboxSocial().TopScores(3).empty());
}

TEST_F(SandboxServicesTest, ProductConfigurationIsFoundByPathWithDefaultsForWhatIsMissing) {
  const auto file = dir / "product.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before Reload
  // reads it.
  std::ofstream(file) << R"({"ads": {"androidGameId": "42", "testMode": true}, "list": [1]})";
  ProductConfig::Reload(file.string());
  EXPECT_EQ(ProductConfig::String("ads.androidGameId"), "42");
  EXPECT_TRUE(ProductConfig::Bool("ads.testMode"));
  EXPECT_EQ(ProductConfig::String("ads.iosGameId", "none"), "none");
  EXPECT_EQ(ProductConfig::String("ads.testMode"), "") << "a value of another type is missing";
  // A path steps through objects by key; a number is not taken as an index into an array, so the
  // default comes back.
  EXPECT_EQ(ProductConfig::String("list.0"), "");

  // Opening the stream empties the file first. After the failed parse the earlier "42" must be
  // gone as well, or the fallback would not be returned.
  std::ofstream(file) << "not json";
  ProductConfig::Reload(file.string());
  EXPECT_EQ(ProductConfig::String("ads.androidGameId", "fallback"), "fallback");

  // Also takes ProductConfig, which is reached through static calls, off the temporary file before
  // the folder is removed.
  ProductConfig::Reload();  // the game's own asset
  EXPECT_EQ(ProductConfig::String("store.goldpack2"), "bm_goldpack_2");
  EXPECT_FALSE(ProductConfig::String("privacyPolicy").empty());
}

}  // namespace
