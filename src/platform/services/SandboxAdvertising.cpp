/*
 * Imitates a rewarded-video service with timed calls, the outcome being chosen by the options.
 * Initialize starts a delay that makes an advert ready; Show uses up that readiness and queues
 * either a failure or a countdown to End, and both paths start the delay again. Results travel
 * through Deliveries, so a callback never runs inside Show or Skip. The queued calls capture this
 * object, which must still exist when they run.
 */
#include "platform/services/SandboxAdvertising.h"

#include "platform/core/Log.h"

namespace sky {

const char* ResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "Failed";
}

SandboxAdvertising::SandboxAdvertising(const SandboxOptions& options, Deliveries& deliveries)
    : options_(options), deliveries_(deliveries) {}

void SandboxAdvertising::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
  metadata_[category + "." + key] = value;
}

std::string SandboxAdvertising::metadata(const std::string& category, const std::string& key) const {
  auto it = metadata_.find(category + "." + key);
  return it == metadata_.end() ? std::string() : it->second;
}

void SandboxAdvertising::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  BecomeReadyLater();
}

void SandboxAdvertising::BecomeReadyLater() {
  // With adsReady off, ready_ is never set here, so each Show is answered with Failed.
  if (options_.adsReady) deliveries_.After(kReadyDelay, [this] { ready_ = true; });
}

bool SandboxAdvertising::IsReady(const std::string& placementId) const {
  return initialized_ && ready_ && !showing_ && !placementId.empty();
}

void SandboxAdvertising::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
  if (!IsReady(placementId)) {
    deliveries_.After(0, [onResult = std::move(onResult)] { onResult(ShowResult::Failed); });
    return;
  }
  ready_ = false;
  ++showings_;
  if (options_.ad == SandboxOptions::Advert::Failed) {
    deliveries_.After(kFailDelay, [this, onResult = std::move(onResult)] {
      onResult(ShowResult::Failed);
      BecomeReadyLater();
    });
    return;
  }
  showing_ = true;
  onResult_ = std::move(onResult);
  const ShowResult atEnd = options_.ad == SandboxOptions::Advert::Skipped ? ShowResult::Skipped : ShowResult::Finished;
  countdown_ = deliveries_.After(kAdvertSeconds, [this, atEnd] { End(atEnd); });
}

float SandboxAdvertising::remaining() const { return showing_ ? deliveries_.Remaining(countdown_) : 0.f; }

void SandboxAdvertising::Skip() {
  if (!showing_) return;
  // Without this the countdown would call End a second time.
  deliveries_.Cancel(countdown_);
  showing_ = false;  // the advert closes now; its result comes in the next frame, as any other
  // ready_ stays false until End has restarted the delay, so no new Show can replace onResult_
  // before the skipped one is answered.
  deliveries_.After(0, [this] { End(ShowResult::Skipped); });
}

void SandboxAdvertising::End(ShowResult result) {
  showing_ = false;
  Log::Info(std::string("sandbox advert ended: ") + ResultName(result));
  // The callback is taken out and the member cleared explicitly, since a moved-from std::function
  // has no specified content. A Show made from inside the callback finds ready_ still false and
  // gets Failed in a later frame.
  auto onResult = std::move(onResult_);
  onResult_ = nullptr;
  BecomeReadyLater();
  if (onResult) onResult(result);
}

}  // namespace sky
