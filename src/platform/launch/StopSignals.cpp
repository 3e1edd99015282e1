#include "platform/launch/StopSignals.h"

#include <csignal>
#include <initializer_list>

#if defined(__unix__)
#include <signal.h>
#endif

namespace sky {
namespace {
volatile std::sig_atomic_t gCaught = 0;

void Note(int signal) {
  if (gCaught == 0) gCaught = signal;
}
}  // namespace

void StopSignals::Install() {
#if defined(__unix__)
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns, so the loop sees the signal
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
#else
  for (int s : {SIGTERM, SIGINT}) std::signal(s, Note);
#endif
}

int StopSignals::Caught() { return gCaught; }
int StopSignals::ExitCode() { return gCaught ? 128 + gCaught : 0; }
void StopSignals::Reset() { gCaught = 0; }

}  // namespace sky
