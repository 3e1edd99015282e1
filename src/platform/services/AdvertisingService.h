#pragma once
// AdvertisingService: the rewarded-video advertising service. Initialised once with a game id
// and the consent metadata; asked for readiness by placement; shows a full-screen advert whose
// one result arrives later on the main thread. Reached through Services::advertising().
#include <functional>
#include <string>

namespace sky {

// How a showing ended: only Finished earns a reward.
enum class ShowResult { Failed, Skipped, Finished };
// "Failed", "Skipped", "Finished".
const char* ResultName(ShowResult result);

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  // Stores a metadata entry (category "gdpr", key "consent", value "true"/"false"); it applies
  // to the adverts shown from now on. May be sent before or after Initialize.
  virtual void SetMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
  // Starts the service for this game id (test mode: test adverts only). Later calls do nothing.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  // Whether an advert for `placementId` can be shown now.
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows the advert for `placementId`; `onResult` receives exactly one result later (Failed
  // when nothing could be shown). The callback must check that what it calls is still alive.
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace sky
