#pragma once
// SocialService: the phone platform's social gaming service (sign-in, leaderboards,
// achievements). Completions arrive later on the main thread. Reached through
// Services::social().
#include <cstdint>
#include <functional>
#include <string>

namespace sky {

class SocialService {
 public:
  virtual ~SocialService() = default;
  // Signs the local player in; `done` later receives whether it worked.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual bool authenticated() const = 0;
  // Posts a score to a leaderboard; `done` later receives whether the service took it.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  // Reports progress (0..100) on an achievement; `done` later receives whether it was taken.
  virtual void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) = 0;
  // Opens the service's own leaderboard view.
  virtual void ShowLeaderboardUI() = 0;
};

}  // namespace sky
