/*
 * Turns the command line into a LaunchOptions, or into one error line with an exit code. Parse
 * first looks for a request for help or the version, then reads each flag by its row in kFlags,
 * then refuses combinations that contradict each other, and last sorts the captures by frame.
 * CheckPaths is a separate step on the parsed result: it tries each capture path on the disk,
 * creating folders as needed. Errors are returned as text and nothing is printed here, so the
 * caller decides where they go.
 */
#include "platform/launch/LaunchOptions.h"
#include "platform/core/TextParsing.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#ifndef SKY_VERSION
// Keeps a build that does not define the version compiling; its version line then reads "skyclimb
// unknown".
#define SKY_VERSION "unknown"
#endif

namespace sky {
namespace {
using text::ParseWhole;
using text::Quote;

// Chooses how Parse reads the argument after a flag. None means the flag stands alone and the next
// argument is a flag of its own.
enum class ValueKind { None, PositiveCount, Seed, Path, Capture, Floor, Sandbox };

// The views point at string literals, so rows and pointers to them stay valid for the whole run.
struct FlagInfo {
  std::string_view name;
  ValueKind value;
  // Completes sentences such as "--frames needs a positive whole number, got ...", so it is worded
  // to follow "needs".
  std::string_view wants;  // how the value is described in error lines
};

// A flag is known only if it has a row here, but the row alone does not store anything: a None
// flag also needs its line in Parse, and a Path flag its branch in both selections there. The
// --floor range is spelled out as text while the check uses kMaxStartFloor, so the two have to
// change together.
constexpr FlagInfo kFlags[] = {
    {"--headless", ValueKind::None, ""},
    {"--play", ValueKind::None, ""},
    {"--agent", ValueKind::None, ""},
    {"--help", ValueKind::None, ""},
    {"--version", ValueKind::None, ""},
    {"-h", ValueKind::None, ""},
    {"--frames", ValueKind::PositiveCount, "a positive whole number"},
    {"--seed", ValueKind::Seed, "a whole number from 0 to 18446744073709551615"},
    {"--floor", ValueKind::Floor, "a whole number from 0 to 100000"},
    {"--data-dir", ValueKind::Path, "a folder"},
    {"--log", ValueKind::Path, "a file path"},
    {"--input", ValueKind::Path, "a file path"},
    {"--replay", ValueKind::Path, "a recording (.skyreplay)"},
    {"--verify", ValueKind::Path, "a recording (.skyreplay)"},
    {"--screenshot", ValueKind::Capture, "FRAME:PATH.png"},
    {"--dump", ValueKind::Capture, "FRAME:PATH.json"},
    {"--sandbox", ValueKind::Sandbox, "KEY=VALUE,..."},
};

// Matches the whole name only; "--frame" does not find "--frames". Null means no such flag.
const FlagInfo* FindFlag(std::string_view name) {
  for (const FlagInfo& flag : kFlags)
    if (flag.name == name) return &flag;
  return nullptr;
}

// Leaves result.options empty, which is how a failed parse differs from a successful one.
LaunchParseResult Fail(std::string message) {
  LaunchParseResult result;
  result.error = "skyclimb: " + message + " (see --help)";
  result.exitCode = LaunchOptions::kUsageExitCode;
  return result;
}

// A following argument that looks like a flag is taken as a forgotten value rather than as a
// folder named "--play": the mistake is far more likely than the name.
bool LooksLikeFlag(std::string_view arg) { return arg.starts_with("--") || FindFlag(arg) != nullptr; }

// Returns the error text, or nothing on success; `out` is written only once both halves have
// passed.
std::optional<std::string> ParseCapture(const FlagInfo& flag, std::string_view value, FrameCapture& out) {
  const std::string head = std::string(flag.name) + " needs " + std::string(flag.wants);
  // Splitting at the first colon leaves later ones to the path: "12:a:b.png" is frame 12 and path
  // "a:b.png".
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return head + ", got " + Quote(value);
  long frame = 0;
  // Frame 0 is refused because the loops number their first frame 1, so a capture at 0 would never
  // come due.
  if (!ParseWhole(value.substr(0, colon), frame) || frame < 1)
    return head + " with FRAME a whole number >= 1 (frames are numbered from 1), got " + Quote(value);
  // "12:" has its colon at index 2 and size 3, so nothing is left for the path.
  if (colon + 1 == value.size()) return head + " with a file path after the colon, got " + Quote(value);
  out.frame = frame;
  out.path = std::string(value.substr(colon + 1));
  return std::nullopt;
}

// The sort is stable, so captures of the same frame keep their command-line order.
void SortByFrame(std::vector<FrameCapture>& captures) {
  std::stable_sort(captures.begin(), captures.end(),
                   [](const FrameCapture& a, const FrameCapture& b) { return a.frame < b.frame; });
}

}  // namespace

// Puts a parsed capture back into the FRAME:PATH form the user typed, for the error lines here and
// the warnings in Captures. Paths get a quoting limit of their own.
std::string FrameCapture::Quoted() const { return Quote(std::to_string(frame) + ":" + path, text::kPathQuoteLimit); }

// A given seed wins in both modes, and 0 counts as given because the test is for presence, not
// value. Otherwise a headless run gets 1, so that it repeats, and a window gets the caller's clock
// value.
std::uint64_t LaunchOptions::ResolvedSeed(std::uint64_t clockSeed) const {
  if (seed) return *seed;
  return headless ? 1 : clockSeed;
}

LaunchParseResult LaunchOptions::Parse(int argc, const char* const* argv) {
  bool version = false;
  // Looks at every argument before any is checked, so help and version work on a line that is
  // otherwise wrong. Arguments in the place of a value count too: "--log -h" prints the help.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      LaunchParseResult result;
      result.options.emplace().help = true;
      return result;
    }
    // Only remembered, not returned at once, so that a --help further along still wins over
    // --version.
    version = version || arg == "--version";
  }
  if (version) {
    LaunchParseResult result;
    result.options.emplace().version = true;
    return result;
  }

  LaunchOptions options;
  // One mark per flag that may be given only once. They record that a flag was present, which its
  // stored value cannot always show, and the replay check below relies on that.
  bool framesSeen = false, seedSeen = false, floorSeen = false, dataDirSeen = false, logSeen = false, inputSeen = false,
       sandboxSeen = false, replaySeen = false, verifySeen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const FlagInfo* flag = FindFlag(arg);
    if (!flag) {
      // Catches the common --flag=value form: "--frames=5" is answered with a suggestion to write
      // "--frames 5". When the part before the sign is no known flag, the general errors below
      // apply.
      const std::size_t eq = arg.find('=');
      if (eq != std::string_view::npos && FindFlag(arg.substr(0, eq)))
        return Fail("write " + Quote(std::string(arg.substr(0, eq)) + " " + std::string(arg.substr(eq + 1))) +
                    ", not " + Quote(arg));
      if (arg.starts_with("-")) return Fail("unknown option " + Quote(arg));
      return Fail("unexpected argument " + Quote(arg));
    }

    // These take no value and may be repeated without harm. --help and --version have already
    // returned above.
    if (flag->value == ValueKind::None) {
      if (arg == "--headless") options.headless = true;
      if (arg == "--play") options.play = true;
      if (arg == "--agent") options.agent = true;
      continue;
    }

    const std::string name(flag->name);
    // "--frames --play" stops here as a missing value. "--frames -5" does not, since a single dash
    // only counts as a flag for names in the table; it goes on to the number check, whose error
    // quotes the value.
    if (i + 1 >= argc || LooksLikeFlag(argv[i + 1]))
      return Fail(name + " needs " + std::string(flag->wants) + " after it");
    // Advances the loop's own index, so the value is not read as a flag on the next turn.
    const std::string_view value = argv[++i];

    switch (flag->value) {
      case ValueKind::PositiveCount: {
        // A repeated flag is an error, not a case of the last one winning; this is tested before
        // the second value is looked at.
        if (framesSeen) return Fail(name + " given twice");
        long frames = 0;
        if (!ParseWhole(value, frames) || frames <= 0)
          return Fail(name + " needs " + std::string(flag->wants) + ", got " + Quote(value));
        options.frames = frames;
        framesSeen = true;
        break;
      }
      case ValueKind::Seed: {
        if (seedSeen) return Fail(name + " given twice");
        std::uint64_t seed = 0;
        // No range check follows because the range named in the table is exactly that of the
        // 64-bit type.
        if (!ParseWhole(value, seed)) return Fail(name + " needs " + std::string(flag->wants) + ", got " + Quote(value));
        options.seed = seed;
        seedSeen = true;
        break;
      }
      case ValueKind::Floor: {
        if (floorSeen) return Fail(name + " given twice");
        long floor = 0;
        // The bounds are tested on the long, before the value is narrowed to int.
        if (!ParseWhole(value, floor) || floor < 0 || floor > kMaxStartFloor)
          return Fail(name + " needs " + std::string(flag->wants) + ", got " + Quote(value));
        options.startFloor = int(floor);
        floorSeen = true;
        break;
      }
      case ValueKind::Path: {
        // The five Path flags share this case; this selection and the next one must list them
        // alike. --input is the fallback of both, so a new Path flag without its own branches
        // would end up in inputFile.
        bool& seen = arg == "--data-dir" ? dataDirSeen
                     : arg == "--log"    ? logSeen
                     : arg == "--replay" ? replaySeen
                     : arg == "--verify" ? verifySeen
                                         : inputSeen;
        std::string& target = arg == "--data-dir" ? options.dataDir
                              : arg == "--log"    ? options.logFile
                              : arg == "--replay" ? options.replayFile
                              : arg == "--verify" ? options.verifyFile
                                                  : options.inputFile;
        if (seen) return Fail(name + " given twice");
        // An empty path, as from --replay "", is refused because the checks below read an empty
        // string as "not given".
        if (value.empty()) return Fail(name + " needs " + std::string(flag->wants) + ", got an empty string");
        target = std::string(value);
        seen = true;
        break;
      }
      case ValueKind::Capture: {
        FrameCapture capture;
        // Captures have no mark for being given twice: each one is added to the list of its flag.
        if (auto error = ParseCapture(*flag, value, capture)) return Fail(*error);
        (arg == "--screenshot" ? options.screenshots : options.dumps).push_back(std::move(capture));
        break;
      }
      case ValueKind::Sandbox: {
        if (sandboxSeen) return Fail(name + " given twice");
        // The parser of the sandbox text writes its own reason; the flag's name is put in front so
        // that the line says where it belongs.
        if (auto error = SandboxOptions::Parse(value, options.sandbox)) return Fail(name + ": " + *error);
        sandboxSeen = true;
        break;
      }
      case ValueKind::None:
        break;
    }
  }

  // The agent's frames come from its standard input, which a script would compete with; a
  // window has frames of its own.
  if (options.agent && !options.headless) return Fail("--agent needs --headless");
  if (options.agent && !options.inputFile.empty()) return Fail("--agent reads its touches from standard input, not --input");

  // A recording brings its own seed, options, saved keys and touches, and never touches the
  // data folder: what would be ignored is refused.
  const bool replaying = !options.replayFile.empty() || !options.verifyFile.empty();
  // Checked first, so from here on at most one of the two is set and `which` below can name it.
  if (!options.replayFile.empty() && !options.verifyFile.empty())
    return Fail("--replay and --verify are one or the other");
  if (replaying) {
    const std::string which = options.replayFile.empty() ? "--verify" : "--replay";
    // Only what a recording overrides is listed. --headless and --log are absent and stay allowed
    // with both flags; --frames, --screenshot and --dump stay allowed with --replay and are
    // refused for --verify further down.
    const struct {
      bool given;
      const char* flag;
    } ignored[] = {{seedSeen, "--seed"},       {floorSeen, "--floor"},      {sandboxSeen, "--sandbox"},
                   {inputSeen, "--input"},     {options.play, "--play"},    {options.agent, "--agent"},
                   {dataDirSeen, "--data-dir"}};
    // The first given entry in table order is the one named, whatever the order on the command
    // line.
    for (const auto& i : ignored)
      if (i.given)
        return Fail(which + " plays the recording's own seed, options, saved keys and touches: not with " + i.flag);
    if (!options.verifyFile.empty() && (framesSeen || !options.screenshots.empty() || !options.dumps.empty()))
      return Fail("--verify re-simulates the whole recording without drawing: "
                  "not with --frames, --screenshot or --dump");
  }

  // A capture after the last frame would never be taken. Without --frames a window runs until
  // the player quits, an agent until its input ends, and a replay until its recording ends,
  // so only a scripted headless run has a last frame then.
  if (options.frames || (options.headless && !options.agent && !replaying)) {
    // The last frame itself is allowed: with --frames 700 a capture at 700 passes and one at 701
    // is refused. Without --frames a scripted headless run is measured against its default length,
    // and the error says that this default was used.
    const long last = options.frames.value_or(kDefaultHeadlessFrames);
    for (const auto* captures : {&options.screenshots, &options.dumps}) {
      for (const FrameCapture& c : *captures) {
        if (c.frame <= last) continue;
        // The two lists hold the same type, so the address of the list tells which flag the
        // capture came from.
        const std::string flag = captures == &options.screenshots ? "--screenshot" : "--dump";
        return Fail(flag + " " + c.Quoted() + " is after the last frame (" +
                    std::to_string(last) + (options.frames ? ")" : ", the headless default without --frames)"));
      }
    }
  }

  // Sorted only now, so the check above names the first late capture in the order it was typed.
  SortByFrame(options.screenshots);
  SortByFrame(options.dumps);
  LaunchParseResult result;
  result.options = std::move(options);
  return result;
}

// Tries every capture path before the run, so that a long run does not end without its output.
// Returns the line for the first path that fails, screenshots before dumps, or nothing. Folders it
// creates on the way are left in place for the captures.
std::optional<std::string> LaunchOptions::CheckPaths() const {
  namespace fs = std::filesystem;
  // Holds pointers into this object's own lists, which do not change while the function runs.
  std::vector<std::pair<std::string, const FrameCapture*>> captures;
  for (const FrameCapture& c : screenshots) captures.emplace_back("--screenshot", &c);
  for (const FrameCapture& c : dumps) captures.emplace_back("--dump", &c);
  for (const auto& [flag, capture] : captures) {
    const fs::path path = capture->path;
    const std::string head = "skyclimb: cannot write " + flag + " " + capture->Quoted() + ": ";
    // The folder's error is kept apart from `ec`, which later calls overwrite. It is not fatal by
    // itself and is used only to explain a failed open.
    std::error_code folder, ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), folder);
    // Asked before the open, so that a folder gets this plain answer instead of a system error
    // text.
    if (fs::is_directory(path, ec)) return head + "it is a folder";
    // Open without truncating, the way the capture will; a file made only to test is removed.
    const bool existed = fs::exists(path, ec);
    // Append mode creates a missing file but leaves the content of an existing one alone, so an
    // earlier capture survives if a later path is refused.
    std::FILE* probe = std::fopen(path.c_str(), "ab");
    // A folder that could not be made says why (a read-only file system), not that it is missing.
    if (!probe) return head + (folder ? folder.message() : std::string(std::strerror(errno)));
    std::fclose(probe);
    // Whether the file existed was noted before the open, which would have created it. Existing
    // files and devices such as /dev/null are therefore never removed.
    if (!existed) fs::remove(path, ec);
  }
  return std::nullopt;
}
// Ends with its own line break, as the help text does, so both can be written out unchanged.
std::string LaunchOptions::VersionText() { return std::string("skyclimb ") + SKY_VERSION + "\n"; }

// The text is written by hand and nothing ties it to the code: a change to kFlags, to the default
// headless length (600 here), to an exit code or to a range has to be repeated in it.
std::string LaunchOptions::HelpText() {
  // A raw string: line breaks and indentation are printed as they stand, and a closing parenthesis
  // directly followed by a double quote would end it early.
  return R"(Usage: skyclimb [options]

Skyclimb, an endless vertical platformer. With no options it opens the game window.

Options (each value follows its flag as the next argument; --flag=value is not accepted):
  --headless            No window and no audio device. Every frame lasts exactly 1/60 s
                        and every clock is simulated, so a run with the same seed and
                        input replays identically.
  --frames N            Run N frames (N a positive whole number), then quit the way the
                        game quits.
  --seed S              Seed of the random generator (0 to 18446744073709551615).
                        Default: 1 when headless, taken from the clock otherwise.
  --data-dir DIR        Folder for settings, scores and saves, and the session's
                        recordings (replays/). Default: the platform's per-user data folder.
  --log FILE            Write every log line of the game to FILE, each line prefixed by
                        its frame number: "[frame] text".
  --input FILE          Play the scripted touches in FILE (format below), headless or in
                        the window: there on the window's real frames, numbered the same
                        way (the player's own touches still count too).
  --play                Start the run at once, as if the player had pressed Play.
  --agent               With --headless: a program plays. Before each frame one line is
                        read on standard input: that frame's touch events as in an input
                        script without the frame number, separated by ';' ("tap 360 700",
                        "click NAME"), or an empty line for none. After each frame one line
                        of JSON is written on standard output with what the player sees
                        (score, coins, the character, floors, enemies, hazards, coins and
                        the controls that can be clicked). Logs go to standard error. The
                        end of the input ends the run (without --frames it runs until
                        then); a line not understood stops it with exit code 2.
  --floor N             A development aid: the tower starts as if N floors had been
                        climbed (no tutorial; the difficulty raised by each boss floor
                        below N), so any floor kind and difficulty can be reached at once.
  --screenshot F:PATH   Save frame F (a whole number >= 1) as a PNG at PATH. Repeatable.
  --dump F:PATH         Save the state at frame F as JSON at PATH. Repeatable.
                        For both, the text is split at the first colon, so PATH may
                        itself contain colons. Both work with or without --headless.
                        F must not be after the last frame (--frames, or 600 headless
                        without --agent).
                        A PATH that cannot be written is refused before the first frame.
  --sandbox K=V,...     How the desktop's stand-ins for the outside services answer
                        (comma-separated, each key at most once; defaults first):
                          platform=android|iphone|amazon|other  the phone to pretend to be
                          store=success|failed|deferred|cancel  a confirmed purchase
                          storeInit=success|failed              the store's start
                          ads=ready|none                        adverts become ready
                          ad=finished|skipped|failed            an advert's countdown end
                          signin=success|failure                the social service sign-in
  --replay FILE         Play a recorded session (replays/*.skyreplay in the data folder)
                        back to the same frames: in the window, or with --headless
                        (--screenshot, --dump, --frames and --log work as usual). It
                        never reads or writes the data folder and records nothing.
  --verify FILE         Re-simulate a recording headless, as fast as it goes, without
                        drawing; print "recorded score: N" and "re-simulated score: M"
                        (or "no run recorded"), and the first point where the two went
                        apart, if any. Exit code 0 only when they agree throughout.
  --version             Print the version ("skyclimb 0.1") and exit.
  -h, --help            Print this text and exit.

Exit codes: 0 the run went as asked; 1 it ran, but a capture could not be written or was
never reached (each is named in one line), or --verify found the re-simulation apart from
the recording; 2 a bad command line, input script or capture path, or a recording that
is damaged, made by another build or holding options this build does not know (one line
naming the problem, before the first frame); 3 progress was lost: changes to the saved
settings could not be saved before the game closed (a read-only, unusable or held
settings.db or data folder, a full disk; the log says how many and why); 4 the --log
file could not be written (told once on standard error); 128+N the session was ended
by signal N (SIGHUP 129, SIGINT 130, SIGTERM 143) after finishing its frame and saving
the settings and the recording. When several apply: 2, then 128+N, then 3, 1, 4.

Input script (--input FILE): one event a line, coordinates in logical screen pixels
(720 x 1280, origin at the top left, X in [0, 720], Y in [0, 1280], fractions allowed):
  F began X Y           a finger touches the screen at frame F (F a whole number >= 0)
  F moved X Y           the finger moves
  F ended X Y           the finger lifts
  F cancelled X Y       the system takes the touch away
  F tap X Y             began at frame F, ended at frame F+1, same place
  ... X Y finger N      any of the five above with a finger of its own, N from 0 to 9
                        (0 when left out): a second finger on the screen
  F click NAME          a tap on the centre of the UI control whose scene object is named
                        NAME (the rest of the line; may contain spaces): began at frame F,
                        ended at F+1, at the control's centre as laid out at frame F
                        (a name that is no UI control taps nothing; one log line says so)
  F kill                development aid: starts the player's death at frame F, as a deadly
                        contact would (to reach game over at a chosen frame)
  F back                the back key (Escape, a phone's back button): pauses a run,
                        resumes from the pause menu, goes back one panel, quits on the
                        main menu
Frames must not decrease down the file. '#' starts a comment (a whole line or the end of
an event line); blank lines and surrounding spaces are ignored; lines may end in LF, CRLF
or CR, and a leading byte-order mark is skipped. A malformed line stops the run before
the first frame, naming the file, the line number, the line (quoted, escaped, cut after
60 bytes) and the reason.

Dump format (--dump F:PATH):
  {"frame": F, "scene": <scene name>,
   "objects": [{"id", "name", "tag", "layer", "active", "position": [x, y], "rotation",
                "parent", "components": [<class names>]}, ...],
   "state": {...}}
  one entry in "objects" per scene object; "parent" is the parent's id; "position" and
  "rotation" are where frame F drew the object (a moving body between its last two physics
  steps); "state" holds the game's own values (score, height, physics positions and the like).
)";
}

}  // namespace sky
