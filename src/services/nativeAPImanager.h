#pragma once
// nativeAPImanager: the game's one gateway to the services outside the engine: the social
// gaming service (sign-in, leaderboard score, achievements), native alerts, the maker's social
// pages, store pages for rating and cross-promotion, and sharing a screenshot or a text post,
// through the maker's plug-in (sky::NativePlugin). Reached through `instance` or the scene
// object "NativeApiManager".
//
// Screenshots go to the data folder as "imageShare0.png", "imageShare1.png", ... (counted by
// the saved "selfieCounter"). They are read from the process's one screen
// (RenderSystem::current()), which belongs to the app, not to any scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

class nativeAPImanager : public sky::Component {
 public:
  static sky::Ref<nativeAPImanager> instance;
  static constexpr const char* kAlertsClass = "com.quokka.simpleplugin.Alerts";
  static constexpr const char* kSocialClass = "com.quokka.simpleplugin.SocialFunctions";

  bool AmazonPlatform = false;  // an Amazon build: no social service, Amazon store links
  std::string iOS_leaderboardID;
  std::string GooglePlay_leaderboardID;
  std::string ACHIEVE_1, ACHIEVE_2, ACHIEVE_3, ACHIEVE_4, ACHIEVE_5;
  std::string iosACHIEVE_1, iosACHIEVE_2, iosACHIEVE_3, iosACHIEVE_4, iosACHIEVE_5;

  // The identifiers from the product configuration; AmazonPlatform from the sandbox platform.
  nativeAPImanager();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A native alert with `msg`.
  void ShowAlert(const std::string& msg);
  // The plug-in's alert; the store's messages come here directly.
  static void AndroidAlertViewer(const std::string& msg);
  // Takes an alert that waits for an answer ("loading...") off the screen once the answer is
  // in; nothing when it is not up.
  static void WithdrawAlert(const std::string& msg);
  // Reports the achievement as complete; true only when the service completed it at once.
  bool GetAchievement(const std::string& achievement, const std::string& iosAchievement);
  // Signed in: opens the leaderboard. Otherwise signs in again and, still signed out, alerts
  // that the service is unavailable.
  void GameCenter_Show();
  void GameCenter_ReportHighScore(int score);
  // Saves a screenshot and shares it with the last score's message (`network` is not used).
  void ShareTrophyRoom(const std::string& network);
  // Shares a text post with the score (`network` is not used).
  void ShareScore(const std::string& network, int score);
  // Opens "facebook", "twitter", "instagram", or any other value as a link.
  void VisitSocialNetwork(const std::string& network);
  void CrossPromo_DownloadGame(const std::string& iOS_appId, const std::string& GooglePlay_appID,
                               const std::string& Amazon_appID);
  void RateGame(const std::string& id);

  // Full path of the last screenshot written ("" before the first).
  const std::string& androidPath() const { return androidPath_; }
  void WriteState(sky::StateWriter& out) const override;

 private:
  void GameCenter_Authenticate();
  void Re_AuthenticateGameCenter();
  void ProcessAuthentication(bool success);
  void FinishImageShare(const std::string& network);
  sky::Coroutine SaveShot();
  // The plug-in's store-page call: the Amazon links on an Amazon build, else Google Play's.
  void OpenStorePage(const char* method, const std::string& googlePlayId, const std::string& amazonId) const;
  std::string androidPath_;
};
