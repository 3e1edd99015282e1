/*
 * Carries the menu's request to watch the best recording over to the app through one process-wide
 * flag, and answers availability from whichever player or recorder is current.
 */
#include "platform/app/BestReplay.h"

#include "platform/app/ReplayPlayer.h"
#include "platform/app/ReplayRecorder.h"

namespace sky {
namespace {
bool gRequested = false;
}  // namespace

bool BestReplay::Available() {
  // A running player answers before any recorder is asked.
  if (const ReplayPlayer* player = ReplayPlayer::current()) return player->bestAvailable();
  if (const ReplayRecorder* recorder = ReplayRecorder::current()) return recorder->bestAvailable();
  return false;
}

void BestReplay::Show() {
  if (!ReplayPlayer::current()) gRequested = true;
}

bool BestReplay::TakeRequest() {
  const bool requested = gRequested;
  gRequested = false;
  return requested;
}

}  // namespace sky
