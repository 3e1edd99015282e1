#pragma once
// SandboxAdvertising: the desktop's rewarded-video service. Once initialised, an advert becomes
// ready kReadyDelay later (ads=ready; never with ads=none), and again kReadyDelay after each
// showing. A showing is a full-screen in-game advert (drawn by the advert overlay) with a
// countdown of kAdvertSeconds:
//
//   countdown runs out   the result of the ad= option (Finished by default, or Skipped, Failed)
//   Skip() ("AdSkip")    Skipped at once
//   ad=failed            nothing is shown; Failed after a short wait
//   not ready            nothing is shown; Failed in the next frame
//
// Each result reaches its callback once, later and on the main thread. The consent metadata
// is kept as sent (metadata("gdpr", "consent")).
#include <functional>
#include <map>
#include <string>

#include "platform/services/AdvertisingService.h"
#include "platform/services/Deliveries.h"
#include "platform/services/SandboxOptions.h"

namespace sky {

class SandboxAdvertising : public AdvertisingService {
 public:
  static constexpr float kReadyDelay = 1.0f;     // seconds from initialisation / a showing to ready
  static constexpr float kAdvertSeconds = 5.0f;  // the advert's countdown
  static constexpr float kFailDelay = 0.25f;

  SandboxAdvertising(const SandboxOptions& options, Deliveries& deliveries);

  void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) override;

  // --- What the overlay shows and its skip control ---
  bool showing() const { return showing_; }
  // Seconds left on the advert's countdown (0 when none shows).
  float remaining() const;
  // Ends the advert now as Skipped ("AdSkip"); nothing when none shows.
  void Skip();

  // The value sent for category/key ("" when never sent).
  std::string metadata(const std::string& category, const std::string& key) const;
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  int showings() const { return showings_; }

 private:
  void End(ShowResult result);
  void BecomeReadyLater();

  SandboxOptions options_;
  Deliveries& deliveries_;
  std::map<std::string, std::string> metadata_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
  bool ready_ = false;
  bool showing_ = false;
  int showings_ = 0;
  Deliveries::Id countdown_ = 0;
  std::function<void(ShowResult)> onResult_;
};

}  // namespace sky
