#include "platform/app/App.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "platform/app/Agent.h"
#include "platform/app/Captures.h"
#include "platform/app/Engine.h"
#include "platform/app/FramePacer.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/ReplayCommands.h"
#include "platform/app/ReplayRecorder.h"
#include "platform/app/SessionHost.h"
#include "platform/app/StopSignals.h"
#include "platform/app/WebPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/StateWriter.h"
#include "platform/core/TextParsing.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/internal/InputControl.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace sky {
namespace {

constexpr float kFrame = 1.f / Time::kTargetFrameRate;
// Where the keyboard's stand-in touches happen: low in the play field, clear of the buttons.
constexpr Vec2 kKeyTouchPoint{360, 900};
constexpr float kKeySwipe = 150;
constexpr int kKeyFinger = 90;

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("Skyclimb", "skyclimb");
  std::string dir = pref ? pref : "";
  SDL_free(pref);
  if (dir.empty()) dir = (std::filesystem::temp_directory_path() / "skyclimb").string();
  return dir;
}

// Feeds the input script's events for one frame into the input queue.
class ScriptFeeder {
 public:
  explicit ScriptFeeder(const InputScript* script) : script_(script) {}
  void Feed(Engine& engine, long frame) {
    for (auto it = pendingLifts_.begin(); it != pendingLifts_.end();) {
      if (it->first <= frame) {
        InputControl::Push({InputControl::RawKind::Up, it->second.finger, it->second.at});
        it = pendingLifts_.erase(it);
      } else {
        ++it;
      }
    }
    if (script_) Play(engine, script_->EventsAt(frame), frame);
  }
  // Plays events given for this frame alone (the agent's lines): a tap lifts at the next
  // frame, as a script's does.
  void FeedFrame(Engine& engine, const std::vector<ScriptedTouch>& events, long frame) {
    Feed(engine, frame);
    for (const ScriptedTouch& e : events)
      if (e.kind == ScriptedTouch::Kind::Tap) pendingLifts_.emplace(frame + 1, Lift{e.finger, {e.x, e.y}});
    Play(engine, events, frame);
  }

 private:
  static constexpr int kClickFinger = 0;
  struct Lift {
    int finger;
    Vec2 at;
  };
  void Play(Engine& engine, const std::vector<ScriptedTouch>& events, long frame) {
    for (const ScriptedTouch& e : events) {
      Vec2 at{e.x, e.y};
      switch (e.kind) {
        case ScriptedTouch::Kind::Began:
        case ScriptedTouch::Kind::Tap: InputControl::Push({InputControl::RawKind::Down, e.finger, at}); break;
        case ScriptedTouch::Kind::Moved: InputControl::Push({InputControl::RawKind::Move, e.finger, at}); break;
        case ScriptedTouch::Kind::Ended: InputControl::Push({InputControl::RawKind::Up, e.finger, at}); break;
        case ScriptedTouch::Kind::Cancelled: InputControl::Push({InputControl::RawKind::Cancel, e.finger, at}); break;
        case ScriptedTouch::Kind::Click: Click(engine, e, frame); break;
        case ScriptedTouch::Kind::Kill: Kill(engine); break;
        case ScriptedTouch::Kind::Back: KeyboardControl::Press(KeyCode::Back); break;
      }
    }
  }
  void Click(Engine& engine, const ScriptedTouch& e, long frame) {
    GameObject* target = engine.scene().Find(e.control);
    std::optional<Vec2> centre;
    // Only UI objects have a place on the screen to tap: the player or the camera do not.
    const bool control = target && (target->GetComponent<RectTransform>() || target->GetComponent<UIElement>() ||
                                    target->GetComponent<Button>());
    if (control && UISystem::current()) centre = UISystem::current()->ScreenCenterOf(*target);
    if (!centre) {
      Log::Warn("input line " + std::to_string(e.line) + ": no UI control named " + text::Quote(e.control) +
                " to click at frame " + std::to_string(frame));
      return;
    }
    InputControl::Push({InputControl::RawKind::Down, kClickFinger, *centre});
    pendingLifts_.emplace(frame + 1, Lift{kClickFinger, *centre});
  }
  // The "kill" message to every live behaviour: the player answers it by dying.
  static void Kill(Engine& engine) {
    ReplayRecorder::NoteKill();
    engine.scene().ForEachLive([](Component& c) { (void)c.ReceiveMessage("kill"); });
  }
  const InputScript* script_;
  std::multimap<long, Lift> pendingLifts_;
};

std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// Notes how long after the process started the first frame that is not all black was shown.
class StartupClock {
 public:
  // True once such a frame has been shown (and logged).
  bool NoteShown(RenderSystem& renderer) {
    const double ms = SinceProcessStartMs();
    if ((renderer.PixelAt(360, 640) & 0xffffff00u) == 0) return false;  // the centre of the screen
    Log::Info("first frame shown " + Fixed(ms, 0) + " ms after the process started");
    return true;
  }

 private:
  // From the process's start as the system records it (Linux: /proc, to 1/100 s), else
  // from the start of this clock.
  double SinceProcessStartMs() const {
    const auto own = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - made_).count();
#if defined(__linux__)
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    const size_t close = text.rfind(')');
    if (close != std::string::npos && uptimeFile >> uptime) {
      std::istringstream fields(text.substr(close + 2));
      std::string field;
      for (int i = 3; i < 22 && fields >> field; ++i) {}
      long long startTicks = 0;
      if (fields >> startTicks) {
        const double started = double(startTicks) / double(sysconf(_SC_CLK_TCK));
        return std::max(own, (uptime - started) * 1000.0);
      }
    }
#endif
    return own;
  }
  std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
};

int RunHeadless(SessionHost& host, const LaunchOptions& o, const InputScript* script) {
  Captures captures(o);
  ScriptFeeder feeder(script);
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
  ScriptFeeder feeder(nullptr);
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
    const std::string view = Agent::ViewJson(engine, f, [&](StateWriter& out) {
      out.Field("replaying", host.replaying());
      if (facts) facts(out);
    });
    std::fwrite(view.data(), 1, view.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  return captures.ExitCode();
}

// Window events to engine calls; finger ids to small stable numbers.
class WindowEvents {
 public:
  // Returns false when the player closed the window.
  bool Pump(Engine& engine, bool& suspended) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT: return false;
        case SDL_APP_WILLENTERBACKGROUND: Hold(engine, suspended, hidden_, true); break;
        case SDL_APP_DIDENTERFOREGROUND: Hold(engine, suspended, hidden_, false); break;
#if !defined(__EMSCRIPTEN__)  // a page is held by its visibility alone (see PageVisibility)
        case SDL_WINDOWEVENT:
          switch (ev.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: Hold(engine, suspended, hidden_, true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: Hold(engine, suspended, hidden_, false); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Hold(engine, suspended, unfocused_, true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Hold(engine, suspended, unfocused_, false); break;
            default: break;
          }
          break;
#endif
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(engine, ev.tfinger, ev.type); break;
        case SDL_KEYDOWN:
          if (ev.key.repeat) break;
          if (ev.key.keysym.sym == SDLK_SPACE) InputControl::PushTap(kKeyTouchPoint, kKeyFinger, true);
          if (ev.key.keysym.sym == SDLK_LEFT) InputControl::PushSwipe(kKeyTouchPoint, -kKeySwipe, kKeyFinger);
          if (ev.key.keysym.sym == SDLK_RIGHT) InputControl::PushSwipe(kKeyTouchPoint, kKeySwipe, kKeyFinger);
          if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) KeyboardControl::Press(KeyCode::Back);
          if (ev.key.keysym.sym >= SDLK_0 && ev.key.keysym.sym <= SDLK_9)  // development aids' digit keys
            KeyboardControl::Press(KeyCode(ev.key.keysym.sym - SDLK_0));
          break;
        default: break;  // mouse events arrive as finger 0 through the hint; real touches' mouse copies are dropped
      }
    }
    return true;
  }
  // The page was hidden or shown (the web build; it tells it at once, between frames).
  void PageVisibility(Engine& engine, bool& suspended, bool hidden) { Hold(engine, suspended, hidden_, hidden); }

 private:
  // Hidden, in the background or without focus, the game is held alike: no frames run and
  // nothing sounds until it is shown and focused again.
  void Hold(Engine& engine, bool& suspended, bool& reason, bool value) {
    reason = value;
    const bool on = hidden_ || unfocused_;
    if (suspended == on) return;
    suspended = on;
    engine.SetFocus(!on);
  }
  bool hidden_ = false;
  bool unfocused_ = false;
  void Finger(Engine& engine, const SDL_TouchFingerEvent& f, Uint32 type) {
    // The mouse's stand-in finger is always finger 0; real fingers get the next free numbers.
    const bool mouse = f.touchId == SDL_MOUSE_TOUCHID;
    const int64_t key = mouse ? -1 : int64_t(f.fingerId);
    auto it = ids_.find(key);
    if (it == ids_.end()) {
      int id = mouse ? 0 : 1;
      for (bool used = true; used;) {
        used = false;
        for (auto& [k, v] : ids_) used |= v == id;
        if (used) ++id;
      }
      it = ids_.emplace(key, id).first;
    }
    Vec2 at = engine.renderer() ? engine.renderer()->NormalizedToLogical({f.x, f.y}) : Vec2{f.x * 720, f.y * 1280};
    InputControl::RawKind kind = type == SDL_FINGERDOWN ? InputControl::RawKind::Down
                          : type == SDL_FINGERUP ? InputControl::RawKind::Up
                                                 : InputControl::RawKind::Move;
    InputControl::Push({kind, it->second, at});
    if (type == SDL_FINGERUP) ids_.erase(it);
  }
  std::map<int64_t, int> ids_;
};

int RunWindowed(SessionHost& host, const LaunchOptions& o, const InputScript* script) {
  Captures captures(o);
  WindowEvents events;
  ScriptFeeder feeder(script);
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

#if defined(__EMSCRIPTEN__)
// The window loop in a browser page: the page calls one frame per display refresh (see
// WebPage), so everything the loop uses lives here, on the heap, past App::Main's return.
class BrowserSession {
 public:
  BrowserSession(const GameDefinition& game, const EngineConfig& config, const LaunchOptions& o,
                 std::optional<InputScript> script)
      : options_(o),
        facts_(game.agentFacts),
        script_(std::move(script)),
        host_({game.registerScenes, game.playScene}, config, o.sandbox,
              (std::filesystem::path(config.dataDir) / ReplayRecorder::kFolder).string()),
        captures_(options_),
        feeder_(script_ ? &*script_ : nullptr) {}

  bool Start(const std::string& scene) { return host_.Start(scene); }

  WebPageHandlers Handlers() {
    return {[this] { Frame(); }, [this](bool hidden) { Visibility(hidden); }, [this] { Back(); },
            [this] {
              Engine& engine = host_.engine();
              return StateDump::ToJson(engine.scene(), frame_,
                                       [&](const std::function<void()>& read) { engine.AtDrawnPoses(read); });
            },
            [this] { return frame_; },
            [this] { return facts_ ? StateDump::FieldsJson(facts_) : std::string("{}"); },
            [this] {
              const std::string text = "{\"frames\": " + std::to_string(workFrames_) + ", \"meanMs\": " +
                                       Fixed(workFrames_ ? workMs_ / double(workFrames_) : 0, 3) +
                                       ", \"worstMs\": " + Fixed(worstWorkMs_, 3) + "}";
              workFrames_ = 0;
              workMs_ = worstWorkMs_ = 0;
              return text;
            },
            [this](const std::string& key) {
              const SettingsStore& settings = host_.engine().settings();
              if (!settings.HasKey(key)) return std::string("null");
              constexpr int kNotInt = INT_MIN;
              const int number = settings.GetInt(key, kNotInt);
              return number != kNotInt ? std::to_string(number) : nlohmann::json(settings.GetString(key)).dump();
            },
            [this](const std::string& name) {
              const std::optional<Vec2> at = TouchableCentre(name);
              return at ? Fixed(at->x, 1) + " " + Fixed(at->y, 1) : std::string();
            }};
  }

 private:
  using Clock = std::chrono::steady_clock;
  // A frame that loaded a scene took the load's time too; the next frame is not handed it
  // as time that passed in the game, as after a suspension.
  void Frame() {
    if (ended_) return;
    Engine& engine = host_.engine();
    events_.Pump(engine, suspended_);  // the page cannot be closed from inside
    if (suspended_) return;
    const auto now = Clock::now();
    const float dt = fresh_ ? kFrame : std::chrono::duration<float>(now - last_).count();
    fresh_ = false;
    last_ = now;
    const long f = frame_ + 1;
    Log::SetFrame(f);
    feeder_.Feed(engine, f);
    const long loadsBefore = engine.scene().loads();
    const uint64_t engineBefore = engine.serial();
    host_.Frame(dt, std::chrono::duration<double>(now - start_).count(), true);
    frame_ = f;
    Engine& shown = host_.engine();
    captures_.TakeScreenshots(shown, f);
    captures_.TakeDumps(shown, f);
    if (RenderSystem* r = shown.renderer()) {
      r->Present();
      if (!firstShown_ && startup_.NoteShown(*r)) {
        firstShown_ = true;
        WebPage::NoteFirstFrameShown();
      }
    }
    const auto end = Clock::now();
    const double work = std::chrono::duration<double, std::milli>(end - now).count();
    ++workFrames_;
    workMs_ += work;
    worstWorkMs_ = std::max(worstWorkMs_, work);
    if (shown.serial() != engineBefore || shown.scene().loads() != loadsBefore) last_ = end;
    if ((options_.frames && f >= *options_.frames) || shown.quitRequested()) End();
  }
  void Visibility(bool hidden) {
    events_.PageVisibility(host_.engine(), suspended_, hidden);
    if (!suspended_) fresh_ = true;  // the hidden time is no game time
    if (hidden) WebPage::SaveDataNow();
  }
  // The browser's back gesture is the game's back key: pause, resume, back one panel.
  void Back() { KeyboardControl::Press(KeyCode::Back); }
  // The screen centre of the first button on show and taking touches whose name `matches`.
  std::optional<Vec2> TouchableCentre(const std::function<bool(const std::string&)>& matches) {
    std::optional<Vec2> at;
    if (!UISystem::current()) return at;
    host_.engine().scene().ForEachLive([&](Component& c) {
      auto* button = dynamic_cast<Button*>(&c);
      if (!at && button && button->IsInteractable() && matches(c.gameObject().name()))
        at = UISystem::current()->ScreenCenterOf(c.gameObject());
    });
    return at;
  }
  std::optional<Vec2> TouchableCentre(const std::string& name) {
    return TouchableCentre([&](const std::string& n) { return n == name; });
  }
  void End() {
    ended_ = true;
    host_.Shutdown();
    WebPage::SaveDataNow();
    Log::Info("the run asked for has ended (exit code " + std::to_string(captures_.ExitCode()) + ")");
  }

  LaunchOptions options_;
  std::function<void(StateWriter&)> facts_;
  std::optional<InputScript> script_;
  SessionHost host_;
  Captures captures_;
  WindowEvents events_;
  ScriptFeeder feeder_;
  StartupClock startup_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
  long frame_ = 0;
  long workFrames_ = 0;
  double workMs_ = 0, worstWorkMs_ = 0;
  bool fresh_ = true;
  bool suspended_ = false;
  bool firstShown_ = false;
  bool ended_ = false;
};

int RunInBrowser(const GameDefinition& game, const EngineConfig& config, const LaunchOptions& o,
                 std::optional<InputScript> script) {
  auto* session = new BrowserSession(game, config, o, std::move(script));  // the page's for good
  const std::string& first = o.play ? game.playScene : game.firstScene;
  if (!session->Start(first)) {
    std::fprintf(stderr, "skyclimb: the scene \"%s\" does not exist\n", first.c_str());
    return 1;
  }
  WebPage::Run(session->Handlers());
  return 0;
}
#endif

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
  if (!o.headless) return RunInBrowser(game, config, o, std::move(script));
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
