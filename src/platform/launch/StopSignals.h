#pragma once
// StopSignals: SIGTERM, SIGINT and SIGHUP ask the session to end as quitting would: the frame
// under way finishes, the settings and the session's recording are saved, and the process
// exits with the conventional code for the signal, 128 + its number (143, 130, 129). The
// handler only notes the signal; the frame loops ask Caught() after each frame. A read of
// standard input that the signal interrupts (the agent's next line) returns as its end.
// The caught signal is global: a signal handler has nothing else it may write to.
namespace sky {

class StopSignals {
 public:
  // Installs the handlers (again: a library may have put its own in place meanwhile).
  static void Install();
  // The signal that asked to stop, or 0.
  static int Caught();
  // 128 + Caught(), or 0 when none came.
  static int ExitCode();
  // Forgets a caught signal (tests).
  static void Reset();
};

}  // namespace sky
