/*
 * Keeps one open source and one request flag for the whole program. Open hands back the source it
 * replaces and Close restores it, so nested sources must close innermost first.
 */
#include "platform/replay/BestReplay.h"

namespace sky {
namespace {
const BestReplay::Source* gSource = nullptr;
bool gRequested = false;
}  // namespace

bool BestReplay::Available() { return gSource && gSource->bestAvailable(); }

void BestReplay::Show() {
  // With no source open the request is still kept, and repeated calls before TakeRequest count as
  // one.
  if (!gSource || !gSource->replaying()) gRequested = true;
}

bool BestReplay::TakeRequest() {
  const bool requested = gRequested;
  gRequested = false;
  return requested;
}

const BestReplay::Source* BestReplay::Open(const Source* source) {
  const Source* previous = gSource;
  gSource = source;
  return previous;
}

void BestReplay::Close(const Source* source, const Source* previous) {
  if (gSource == source) gSource = previous;
}

}  // namespace sky
