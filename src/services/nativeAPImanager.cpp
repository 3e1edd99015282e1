/*
 * Gives the game its native features: alerts, sharing and store pages go to the plug-in as static
 * calls with text arguments, while sign-in, scores and achievements go to the social service. The
 * platform is read once, in the constructor; on Amazon the sign-in and both kinds of report are
 * skipped, and store pages use Amazon's addresses. The sign-in result lives in the preferences,
 * where GameCenter_Show looks it up. A shared picture is made by a coroutine, which saves the
 * file, notes its path and then calls the plug-in.
 */
#include "services/nativeAPImanager.h"

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/NativePlugin.h"
#include "platform/services/ProductConfig.h"
#include "platform/services/Services.h"
#include "platform/services/SocialService.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using sky::Log;
using sky::Prefs;
using sky::ProductConfig;

sky::Ref<nativeAPImanager> nativeAPImanager::instance;

namespace {
// Builds the configuration key from its parts: "android" and 3 read "achievements.android.3".
std::string Achievement(const char* store, int n) {
  return ProductConfig::String(std::string("achievements.") + store + "." + std::to_string(n));
}
void Plugin(const char* className, const char* method, const std::vector<std::string>& args) {
  sky::Services::plugin().CallStatic(className, method, args);
}
}  // namespace

nativeAPImanager::nativeAPImanager()
    : AmazonPlatform(sky::Services::platform() == sky::RuntimePlatform::Amazon),
      iOS_leaderboardID(ProductConfig::String("leaderboards.ios")),
      GooglePlay_leaderboardID(ProductConfig::String("leaderboards.googlePlay")),
      ACHIEVE_1(Achievement("android", 1)),
      ACHIEVE_2(Achievement("android", 2)),
      ACHIEVE_3(Achievement("android", 3)),
      ACHIEVE_4(Achievement("android", 4)),
      ACHIEVE_5(Achievement("android", 5)),
      iosACHIEVE_1(Achievement("ios", 1)),
      iosACHIEVE_2(Achievement("ios", 2)),
      iosACHIEVE_3(Achievement("ios", 3)),
      iosACHIEVE_4(Achievement("ios", 4)),
      iosACHIEVE_5(Achievement("ios", 5)) {}

void nativeAPImanager::Awake() { (void)sky::Singleton::Claim(instance, *this); }

void nativeAPImanager::Start() {
  GameCenter_Authenticate();
  // Written at every start, as 1 or 0, so a value left from an earlier run cannot outlive a change
  // of platform.
  Prefs::SetInt(PrefKeys::kAmazonPlatform, AmazonPlatform ? 1 : 0);
}

void nativeAPImanager::OnDestroy() { sky::Singleton::Release(instance, *this); }

// --- Sign-in, leaderboard and achievements ---

void nativeAPImanager::GameCenter_Authenticate() {
  if (AmazonPlatform) return;
  // The answer may come after the scene has gone. The callback therefore holds a Ref and tests it,
  // where a bare `this` could dangle.
  sky::Services::social().Authenticate([self = sky::Ref<nativeAPImanager>(this)](bool success) {
    if (self) self->ProcessAuthentication(success);
  });
}

void nativeAPImanager::Re_AuthenticateGameCenter() { GameCenter_Authenticate(); }

// A failure is stored too: it overwrites an earlier success, so GameCenter_Show will try to sign
// in again.
void nativeAPImanager::ProcessAuthentication(bool success) {
  Prefs::SetInt(PrefKeys::kGameCenterAuth, success ? 1 : 0);
  Log::Info(success ? "GC Authentication successful" : "Failed to authenticate GC");
}

void nativeAPImanager::GameCenter_Show() {
  if (Prefs::GetInt(PrefKeys::kGameCenterAuth, 0) != 0) {
    // Signed in: the service's leaderboard view (on the desktop, the in-game panel).
    sky::Services::social().ShowLeaderboardUI();
    return;
  }
  Re_AuthenticateGameCenter();
  // Read again because the service may answer within the call above. After such a success the
  // method just returns, and the next call opens the leaderboard. On Amazon the sign-in returns at
  // once, so a flag of 0 stays 0 and the alert follows.
  if (Prefs::GetInt(PrefKeys::kGameCenterAuth, 0) == 1) return;
  ShowAlert(AmazonPlatform ? "Game Circle is currently unavailable" : "Google Play Games is currently unavailable");
}

bool nativeAPImanager::GetAchievement(const std::string& achievement, const std::string& /*iosAchievement*/) {
  if (AmazonPlatform) return false;
  // The completion may come after this returns: it writes into a flag that outlives the call.
  auto result = std::make_shared<bool>(false);
  sky::Services::social().ReportProgress(achievement, 100.0, [result](bool success) {
    Log::Info(std::string("achievement report ") + (success ? "True" : "False"));
    if (success) *result = true;
  });
  // True requires the service to have confirmed before ReportProgress returned. False can also
  // mean that the answer is still to come; a later success sets the shared flag, but this caller
  // no longer sees it.
  return *result;
}

void nativeAPImanager::GameCenter_ReportHighScore(int score) {
  if (AmazonPlatform) return;
  // The result is just logged: a failed report is neither kept nor sent again from here.
  sky::Services::social().ReportScore(std::int64_t(score), GooglePlay_leaderboardID, [](bool success) {
    Log::Info(std::string("achievement report ") + (success ? "True" : "False"));
  });
}

// --- Alerts ---

void nativeAPImanager::ShowAlert(const std::string& msg) { AndroidAlertViewer(msg); }

// Static like WithdrawAlert, so that IAPmanager can reach the player even while `instance` is
// empty.
void nativeAPImanager::AndroidAlertViewer(const std::string& msg) {
  Plugin(kAlertsClass, "ShowAlert", {sky::NativePlugin::kApplicationContext, msg});
}

// The text is all the plug-in gets to tell which alert is meant, so pass exactly the one that was
// shown.
void nativeAPImanager::WithdrawAlert(const std::string& msg) {
  Plugin(kAlertsClass, "DismissAlert", {sky::NativePlugin::kApplicationContext, msg});
}

// --- Sharing ---

void nativeAPImanager::ShareTrophyRoom(const std::string& /*network*/) {
  Log::Info("starting save");
  // Returns before the picture exists; the sharing itself happens at the end of the coroutine.
  StartCoroutine("SaveShot", SaveShot());
}

sky::Coroutine nativeAPImanager::SaveShot() {
  co_await sky::EndOfFrame();
  co_await sky::EndOfFrame();
  sky::RenderSystem* screen = sky::RenderSystem::current();
  if (!screen || !screen->ready()) {
    Log::Warn("no screenshot to share: there is no screen to read");
    co_return;
  }
  screen->DrawFrame();  // the screen as it stands now, also where no frame is drawn (headless)
  const int n = Prefs::GetInt(PrefKeys::kSelfieCounter, 0);
  const std::string fileName = "imageShare" + std::to_string(n) + ".png";
  // The counter moves on before the save, so a failed save uses up its number and the next picture
  // gets a new name. With 4 stored, this one is imageShare4.png and 5 is kept.
  Prefs::SetInt(PrefKeys::kSelfieCounter, n + 1);
  Log::Info("attempting Android Save");
  const std::string path = (std::filesystem::path(sky::Services::dataDir()) / fileName).string();
  Prefs::SetString(PrefKeys::kShotToSave, path);
  if (!screen->SaveScreenshot(path)) co_return;  // logged by the renderer; nothing is shared
  // Set after the save has succeeded, so FinishImageShare gets the path of a written file. The
  // kShotToSave preference already holds the new path by then, even when the save fails.
  androidPath_ = path;
  Log::Info("shot saved");
  FinishImageShare("null");
}

void nativeAPImanager::FinishImageShare(const std::string& /*network*/) {
  // The best score: the picture shared is the share screen's, which shows the best.
  const std::string message =
      "My highscore is " + std::to_string(Prefs::GetInt(PrefKeys::kHighscore, 0)) + "! in #Skyclimb ";
  // The path comes from the member, not from an argument, so SaveShot has to set it before this
  // runs.
  Plugin(kSocialClass, "ShareGame", {androidPath_, message});
}

void nativeAPImanager::ShareScore(const std::string& /*network*/, int score) {
  const std::string league = Prefs::GetString(PrefKeys::kMyLeague, PrefKeys::kDefaultLeague);
  Plugin(kSocialClass, "SimpleSocialPost",
         {"I just scored " + std::to_string(score) + " in #Skyclimb " + league + " league! Beat that!"});
}

// --- Links ---

void nativeAPImanager::VisitSocialNetwork(const std::string& network) {
  std::string link = network;
  // These three names are looked up, so "twitter" reads "social.twitter"; any other text is taken
  // as the link itself.
  if (network == "facebook" || network == "twitter" || network == "instagram")
    link = ProductConfig::String("social." + network);
  // The capital L makes this a different text from IAPmanager's "loading...", so withdrawing that
  // one does not name this alert.
  ShowAlert("Loading...");
  Plugin(kSocialClass, "VisitSocialNetwork", {link});
}

void nativeAPImanager::CrossPromo_DownloadGame(const std::string& /*iOS_appId*/, const std::string& GooglePlay_appID,
                                               const std::string& Amazon_appID) {
  ShowAlert("Loading...");
  OpenStorePage("DownloadGame", GooglePlay_appID, Amazon_appID);
}

// One id serves both stores here, while CrossPromo_DownloadGame takes a separate id for each.
void nativeAPImanager::RateGame(const std::string& id) { OpenStorePage("RateUs", id, id); }

void nativeAPImanager::OpenStorePage(const char* method, const std::string& googlePlayId,
                                     const std::string& amazonId) const {
  // Either branch passes two addresses in the same order, the store app's and then the web page's,
  // with the same id at the end of both.
  if (AmazonPlatform)
    Plugin(kSocialClass, method,
           {"amzn://apps/android?p=" + amazonId, ProductConfig::String("storePages.amazonWeb") + amazonId});
  else
    Plugin(kSocialClass, method,
           {"market://details?id=" + googlePlayId, ProductConfig::String("storePages.googlePlayWeb") + googlePlayId});
}

void nativeAPImanager::WriteState(sky::StateWriter& out) const {
  out.Field("AmazonPlatform", AmazonPlatform);
  out.Field("androidPath", androidPath_);
  out.Field("iOS_leaderboardID", iOS_leaderboardID);
  out.Field("GooglePlay_leaderboardID", GooglePlay_leaderboardID);
  out.Field("ACHIEVE", std::vector<std::string>{ACHIEVE_1, ACHIEVE_2, ACHIEVE_3, ACHIEVE_4, ACHIEVE_5});
  out.Field("iosACHIEVE", std::vector<std::string>{iosACHIEVE_1, iosACHIEVE_2, iosACHIEVE_3, iosACHIEVE_4, iosACHIEVE_5});
}
