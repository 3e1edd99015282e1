#pragma once
// SandboxSocial: the desktop's social gaming service. Sign-in completes kAnswerDelay later with
// the signin= option's answer. While signed in, scores and achievement progress are kept in a
// local SQLite file (social.db in the data folder; in memory without one): table
// scores(leaderboard, score) and table achievements(id, progress), the best progress kept.
// Reports made while signed out are refused. ShowLeaderboardUI opens the in-game leaderboard
// panel (drawn by its overlay), which lists TopScores.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/SandboxOptions.h"
#include "platform/services/SocialService.h"

namespace sky {

class Deliveries;

class SandboxSocial : public SocialService {
 public:
  static constexpr float kAnswerDelay = 0.5f;

  SandboxSocial(const SandboxOptions& options, Deliveries& deliveries, const std::string& dataDir);
  ~SandboxSocial() override;

  void Authenticate(std::function<void(bool)> done) override;
  bool authenticated() const override { return authenticated_; }
  void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) override;
  void ShowLeaderboardUI() override;

  // --- The leaderboard panel ---
  bool leaderboardOpen() const { return leaderboardOpen_; }
  void CloseLeaderboard() { leaderboardOpen_ = false; }
  // The best `count` scores of every leaderboard, best first.
  std::vector<std::int64_t> TopScores(int count) const;
  // Adds scores to the table as they are, signed in or not (a replay starts from the table as
  // it was recorded).
  void SeedScores(const std::vector<std::int64_t>& scores);
  // The progress kept for an achievement (0 when none).
  double Progress(const std::string& achievementId) const;

 private:
  struct Db;
  // Hands `ok` to `done` kAnswerDelay later, as the service answers.
  void AnswerLater(bool ok, std::function<void(bool)> done);
  SandboxOptions options_;
  Deliveries& deliveries_;
  std::unique_ptr<Db> db_;
  bool authenticated_ = false;
  bool leaderboardOpen_ = false;
};

}  // namespace sky
