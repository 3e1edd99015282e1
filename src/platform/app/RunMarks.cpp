/*
 * Keeps one listener and one open flag for the whole program, and passes on a mark only when it
 * flips the flag, so starts and ends alternate.
 */
#include "platform/app/RunMarks.h"

namespace sky {
namespace {
RunMarks::Listener* gListener = nullptr;
bool gOpen = false;
}  // namespace

void RunMarks::Started() {
  if (gOpen) return;
  gOpen = true;
  if (gListener) gListener->RunStarted();
}

void RunMarks::Ended(int score) {
  if (!gOpen) return;
  gOpen = false;
  if (gListener) gListener->RunEnded(score);
}

bool RunMarks::open() { return gOpen; }

void RunMarks::SetListener(Listener* listener) {
  gListener = listener;
  gOpen = false;
}

}  // namespace sky
