#include "platform/launch/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/agent/Agent.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/launch/BrowserSession.h"
#include "platform/launch/Captures.h"
#include "platform/launch/Fixed.h"
#include "platform/launch/FramePacer.h"
#include "platform/launch/LaunchOptions.h"
#include "platform/launch/ReplayCommands.h"
#include "platform/launch/ScriptFeeder.h"
#include "platform/launch/SessionHost.h"
#include "platform/launch/StartupClock.h"
#include "platform/launch/StopSignals.h"
#include "platform/launch/WindowEvents.h"
#include "platform/render/RenderSystem.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/storage/SettingsStore.h"

namespace sky {
namespace {

constexpr float kFrame = 1.f / Time::kTargetFrameRate;

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("Skyclimb", "skyclimb");
  std::string dir = pref ? pref : "";
  SDL_free(pref);
  if (dir.empty()) dir = (std::filesystem::temp_directory_path() / "skyclimb").string();
  return dir;
}

int RunHeadless(SessionHost& host, const LaunchOptions& o, const InputScript* script) {
  Captures captures(o);
  ScriptFeeder feeder(script, [&] { host.NoteKill(); });
  const long frames = o.frames.value_or(LaunchOptions::kDefaultHeadlessFrames);
  double real = 0;
  for (long f = 1; f <= frames && !host.engine().quitRequested() && !StopSignals::Caught(); ++f) {
    Log::SetFrame(f);  // what the script does at frame f is logged as frame f
    feeder.Feed(host.engine(), f);
    real += kFrame;
    bool shot = captures.ScreenshotDue(f);
    host.Frame(kFrame, real, shot);
    captures.TakeScreenshots(host.engine(), f);
    captures.TakeDumps(host.engine(), f);
  }
  return captures.ExitCode();
}

// The closed loop: one line of touches in before each frame, one line of view out after it.
int RunAgent(SessionHost& host, const LaunchOptions& o, const Agent::Facts& facts) {
  Captures captures(o);
  ScriptFeeder feeder(nullptr, [&] { host.NoteKill(); });
  Agent agent;
  double real = 0;
  std::string line;
  for (long f = 1; (!o.frames || f <= *o.frames) && !host.engine().quitRequested() && !StopSignals::Caught(); ++f) {
    // The end of the input ends the run; so does a signal, which interrupts the read.
    if (!Agent::ReadLine(std::cin, line) || StopSignals::Caught()) break;
    Log::SetFrame(f);
    std::string error;
    const std::optional<std::vector<ScriptedTouch>> events = Agent::ParseLine(line, f, int(f), error);
    if (!events) {
      std::fprintf(stderr, "skyclimb: %s\n", error.c_str());
      return LaunchOptions::kUsageExitCode;
    }
    feeder.FeedFrame(host.engine(), *events, f);
    real += kFrame;
    const bool shot = captures.ScreenshotDue(f);
    host.Frame(kFrame, real, shot);
    Engine& engine = host.engine();
    captures.TakeScreenshots(engine, f);
    captures.TakeDumps(engine, f);
    // An in-app replay of the best run shows another session's frames, fast up to that run.
    const std::string view = agent.ViewJson(engine, f, [&](StateWriter& out) {
      out.Field("replaying", host.replaying());
      if (facts) facts(out);
    });
    std::fwrite(view.data(), 1, view.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  return captures.ExitCode();
}

int RunWindowed(SessionHost& host, const LaunchOptions& o, const InputScript* script) {
  Captures captures(o);
  WindowEvents events;
  ScriptFeeder feeder(script, [&] { host.NoteKill(); });
  FramePacer pacer(Time::kTargetFrameRate);
  StartupClock startup;
  bool suspended = false;
  bool shown = false;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  pacer.Restart(start);
  long shownFrames = 0;
  Clock::time_point firstShown, lastShown;
  constexpr long kVsyncWatch = 120;
  bool vsync = host.engine().renderer() && host.engine().renderer()->vsync();
  for (long f = 1; !host.engine().quitRequested(); ) {
    if (!events.Pump(host.engine(), suspended)) break;
    if (suspended) {
      SDL_Delay(50);  // nothing updates while hidden; the next frame must not see this gap
      last = Clock::now();
      pacer.Restart(Clock::now());
      continue;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    feeder.Feed(host.engine(), f);  // a script plays on the window's own frames, numbered as headless
    host.Frame(dt, std::chrono::duration<double>(now - start).count(), true);
    Engine& engine = host.engine();
    captures.TakeScreenshots(engine, f);
    captures.TakeDumps(engine, f);
    if (RenderSystem* r = engine.renderer()) {
      r->Present();
      if (!shown) shown = startup.NoteShown(*r);
    }
    if (engine.sceneLoadedLastFrame()) {
      last = Clock::now();  // the load's own time is not simulated in the next frame
      pacer.Restart(last);
    }
    lastShown = now;
    if (shownFrames++ == 0) firstShown = now;
    if ((o.frames && f >= *o.frames) || StopSignals::Caught()) break;
    ++f;
    // Vsync paces the loop where the display gives it; elsewhere the process sleeps until
    // the next frame is due. A claimed vsync is watched for its first two seconds.
    if (vsync && shownFrames == kVsyncWatch) {
      const double mean = std::chrono::duration<double>(now - firstShown).count() / double(kVsyncWatch - 1);
      if (!FramePacer::PacedByDisplay(mean, engine.renderer()->displayRefreshRate())) {
        Log::Info("vsync does not pace this display: the loop paces itself");
        vsync = false;
        pacer.Restart(Clock::now());
      }
    }
    if (!vsync) pacer.SleepUntilNextFrame();
  }
  // The rate from the start of the first frame shown to the start of the last one.
  const double seconds = std::chrono::duration<double>(lastShown - firstShown).count();
  if (shownFrames > 1 && seconds > 0)
    Log::Info("window: " + std::to_string(shownFrames) + " frames in " + Fixed(seconds, 2) + " s, " +
              Fixed(double(shownFrames - 1) / seconds, 2) + " a second");
  return captures.ExitCode();
}

// The run's own code (0, 1, 2), then what the session's end adds: a signal's conventional
// code, lost progress, a log file that could not be written.
int SessionExitCode(int run) {
  if (run == LaunchOptions::kUsageExitCode) return run;
  if (StopSignals::Caught()) return StopSignals::ExitCode();
  if (SettingsStore::LostChanges() > 0) return LaunchOptions::kLostProgressExitCode;
  if (run != 0) return run;
  return Log::FileFailed() ? LaunchOptions::kLogFailedExitCode : 0;
}

}  // namespace

int App::Main(int argc, char** argv, const GameDefinition& game) {
  LaunchParseResult parsed = LaunchOptions::Parse(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return parsed.exitCode;
  }
  const LaunchOptions& o = *parsed.options;
  if (o.help) {
    std::fputs(LaunchOptions::HelpText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::fputs(LaunchOptions::VersionText().c_str(), stdout);
    return 0;
  }
  std::optional<InputScript> script;
  if (!o.inputFile.empty()) {
    InputScript::Outcome loaded = InputScript::Load(o.inputFile);
    if (!loaded.script) {
      std::fprintf(stderr, "skyclimb: %s\n", loaded.error.c_str());
      return LaunchOptions::kUsageExitCode;
    }
    script = std::move(loaded.script);
  }
  if (std::optional<std::string> unusable = o.CheckPaths()) {
    std::fprintf(stderr, "%s\n", unusable->c_str());
    return LaunchOptions::kUsageExitCode;
  }
  if (!o.logFile.empty()) {
    Captures::EnsureParentFolder(o.logFile);
    if (!Log::OpenFile(o.logFile)) {
      std::fprintf(stderr, "skyclimb: cannot write the log file \"%s\"\n", o.logFile.c_str());
      return LaunchOptions::kUsageExitCode;
    }
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // a signal ends the session our way (StopSignals)
  if (!o.headless) SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");  // the left button is finger 0
  if (!o.headless) SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a touch is not also a click
  if (!o.replayFile.empty() || !o.verifyFile.empty()) {
    const int replayed = o.verifyFile.empty() ? ReplayCommands::Replay(o, game.registerScenes)
                                              : ReplayCommands::Verify(o.verifyFile, game.registerScenes);
    Log::CloseFile();
    if (!o.headless) SDL_Quit();
    return replayed;
  }

  EngineConfig config;
  config.headless = o.headless;
  config.window = !o.headless;
  config.audioDevice = !o.headless;
  config.audioInBackground = true;
  config.render = true;
  config.play = o.play;
  config.startFloor = o.startFloor;
  config.seed = o.ResolvedSeed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  config.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);

#if defined(__EMSCRIPTEN__)
  if (!o.headless) return BrowserSession::Run(game, config, o, std::move(script));
#endif
  int code = 0;
  {
    // The session is recorded from here (see ReplayRecorder); the menu may swap in a replay.
    SessionHost host({game.registerScenes, game.playScene}, config, o.sandbox,
                     (std::filesystem::path(config.dataDir) / ReplayRecorder::kFolder).string());
    const std::string& first = o.play ? game.playScene : game.firstScene;
    if (!host.Start(first)) {
      std::fprintf(stderr, "skyclimb: the scene \"%s\" does not exist\n", first.c_str());
      return 1;
    }
    const InputScript* played = script ? &*script : nullptr;
    StopSignals::Install();
    code = o.agent      ? RunAgent(host, o, game.agentFacts)
           : o.headless ? RunHeadless(host, o, played)
                        : RunWindowed(host, o, played);
    host.Shutdown();
    if (StopSignals::Caught()) {
      Log::Info("stopped by signal " + std::to_string(StopSignals::Caught()) + "; the session is saved");
      host.SaveRecording();
    }
  }  // the settings are saved (or counted lost) as the session's engine closes
  Log::CloseFile();
  if (!o.headless) SDL_Quit();
  return SessionExitCode(code);
}

}  // namespace sky
