#pragma once
// LaunchOptions: what the skyclimb command line asked for. Automated runs drive the game
// through these flags, so the parser is strict: one form per flag (`--flag value`), every
// mistake reported as one line naming the flag and what it got, exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SandboxOptions.h"

namespace sky {

// A frame to capture (screenshot or state dump) and the file it goes to.
struct FrameCapture {
  long frame = 0;
  std::string path;

  // As written on the command line, quoted for messages: "60:out/a.png".
  std::string Quoted() const;
  bool operator==(const FrameCapture&) const = default;
};

struct LaunchParseResult;

struct LaunchOptions {
  // No window, no audio device, a fixed 1/60 s frame and every clock simulated.
  bool headless = false;
  // Run this many frames, then quit the way the game quits. Unset: run until the player quits.
  std::optional<long> frames;
  // Seed of the random generator as given; use ResolvedSeed() to get the one to run with.
  std::optional<std::uint64_t> seed;
  // The data folder; empty means the platform's pref path (decided by the engine).
  std::string dataDir;
  // File that receives every log line prefixed by its frame number; empty: none.
  std::string logFile;
  // Scripted touches (see InputScript); empty: none.
  std::string inputFile;
  // Start the run at once, as if the player had pressed Play.
  bool play = false;
  // --agent (headless only): each frame's touches are read as one line on standard input
  // and what the player sees is written after it as one line of JSON (see Agent).
  bool agent = false;
  // --floor N, a development aid: the tower starts as if N floors had been climbed.
  int startFloor = 0;
  static constexpr long kMaxStartFloor = 100000;
  // --sandbox: how the stand-ins for the store, adverts and social service answer.
  SandboxOptions sandbox;
  // --replay FILE: play a recorded session back (in the window, or headless); --verify FILE:
  // re-simulate one headless without drawing and compare its scores (see docs/commandline.md).
  std::string replayFile;
  std::string verifyFile;
  // Frames to save as PNG / as JSON state, sorted by frame (stable for equal frames).
  std::vector<FrameCapture> screenshots;
  std::vector<FrameCapture> dumps;
  // The user asked for the help text; nothing else in the struct is meaningful then.
  bool help = false;
  // The user asked for the version (and not for help); nothing else is meaningful then.
  bool version = false;

  // The seed to run with: the given one, else 1 when headless (runs must replay), else clockSeed.
  std::uint64_t ResolvedSeed(std::uint64_t clockSeed) const;

  // Parses argv[1..argc-1]. `--help`/`-h` anywhere wins over every other argument, then
  // `--version`.
  static LaunchParseResult Parse(int argc, const char* const* argv);
  // Checks before the first frame that every capture path can be written (creating its
  // folders). The error line (exit code 2) for the first that cannot, or nothing.
  std::optional<std::string> CheckPaths() const;
  // The text printed for --help: every flag, the input script format and the dump format.
  static std::string HelpText();
  // The line printed for --version: "skyclimb " and the version of the build.
  static std::string VersionText();

  // Exit code for a bad command line.
  static constexpr int kUsageExitCode = 2;
  // Exit code for a run that ended with a capture missing (not written or never reached).
  static constexpr int kCaptureFailedExitCode = 1;
  // Exit code of --verify when the re-simulation does not match the recording.
  static constexpr int kMismatchExitCode = 1;
  // Exit code of a session whose changes to the saved settings could not all be saved.
  static constexpr int kLostProgressExitCode = 3;
  // Exit code of a session whose --log file could not be written.
  static constexpr int kLogFailedExitCode = 4;
  // How many frames a headless run without --frames lasts.
  static constexpr long kDefaultHeadlessFrames = 600;
};

// Either the options (exitCode 0, also for --help) or one error line (exitCode 2).
struct LaunchParseResult {
  std::optional<LaunchOptions> options;
  // A full line ready for stderr, e.g. `skyclimb: --frames needs ... (see --help)`.
  std::string error;
  int exitCode = 0;
};

}  // namespace sky
