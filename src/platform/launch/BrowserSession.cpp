/*
 * Runs one game session in a browser page, where the page owns the loop and calls in through a set
 * of handlers. Run builds a Session, opens its first scene and passes the handlers over; from then
 * on Frame does one frame's work per call: events, elapsed time, scripted touches, the host's
 * frame, captures, presenting, timing. The handlers share the Session's members, above all frame_,
 * fresh_, suspended_ and ended_. The host can put another engine in place during a frame, so a
 * handler asks host_ for the engine on each call and does not keep one.
 */
#include "platform/launch/BrowserSession.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/launch/App.h"
#include "platform/launch/Captures.h"
#include "platform/launch/Fixed.h"
#include "platform/launch/LaunchOptions.h"
#include "platform/launch/ScriptFeeder.h"
#include "platform/launch/SessionHost.h"
#include "platform/launch/StartupClock.h"
#include "platform/launch/WebPage.h"
#include "platform/launch/WindowEvents.h"
#include "platform/render/RenderSystem.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

namespace sky {
namespace {

constexpr float kFrame = 1.f / Time::kTargetFrameRate;

// Everything the loop uses lives here, on the heap, past App::Main's return.
class Session {
 public:
  // feeder_ points into script_ and its callback uses host_, and captures_ is built from options_,
  // so those members are declared ahead of the ones that use them. The pointer and the captured
  // `this` also mean that a Session stays where it was built. Without a script the feeder gets
  // null.
  Session(const GameDefinition& game, const EngineConfig& config, const LaunchOptions& o,
                 std::optional<InputScript> script)
      : options_(o),
        facts_(game.agentFacts),
        script_(std::move(script)),
        host_({game.registerScenes, game.playScene}, config, o.sandbox,
              (std::filesystem::path(config.dataDir) / ReplayRecorder::kFolder).string()),
        captures_(options_),
        feeder_(script_ ? &*script_ : nullptr, [this] { host_.NoteKill(); }) {}

  bool Start(const std::string& scene) { return host_.Start(scene); }

  WebPageHandlers Handlers() {
    return {[this] { Frame(); }, [this](bool hidden) { Visibility(hidden); }, [this] { Back(); },
            [this] {
              // The state is read inside AtDrawnPoses, as for a --dump, so the page sees objects
              // where the last frame drew them.
              Engine& engine = host_.engine();
              return StateDump::ToJson(engine.scene(), frame_,
                                       [&](const std::function<void()>& read) { engine.AtDrawnPoses(read); });
            },
            [this] { return frame_; },
            [this] { return facts_ ? StateDump::FieldsJson(facts_) : std::string("{}"); },
            [this] {
              // Reading the figures starts a new measurement. Frames of 2, 4 and 6 ms give frames
              // 3, meanMs 4.000 and worstMs 6.000, and the next reading counts from zero; with no
              // frame in between the mean is given as 0.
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
              // The key is known to exist here, so getting this fallback back is taken to mean
              // that the value is not an integer. It is then read as a string and quoted as JSON:
              // 7 is answered as 7, abc as "abc".
              constexpr int kNotInt = INT_MIN;
              const int number = settings.GetInt(key, kNotInt);
              return number != kNotInt ? std::to_string(number) : nlohmann::json(settings.GetString(key)).dump();
            },
            [this](const std::string& name) {
              // The answer is "x y" with one decimal each, such as "360.0 700.0", or empty when no
              // matching button can be touched.
              const std::optional<Vec2> at = TouchableCentre(name);
              return at ? Fixed(at->x, 1) + " " + Fixed(at->y, 1) : std::string();
            }};
  }

 private:
  using Clock = std::chrono::steady_clock;
  // A frame that loaded a scene took the load's time too; the next frame is not handed it
  // as time that passed in the game, as after a suspension.
  void Frame() {
    // The page may go on calling after End, when the host is already shut down.
    if (ended_) return;
    Engine& engine = host_.engine();
    // Events are handled before the suspension check, so they are taken in during a suspended
    // frame too. Such a frame leaves the frame number, the script and last_ as they were.
    events_.Pump(engine, suspended_);  // the page cannot be closed from inside
    if (suspended_) return;
    const auto now = Clock::now();
    // The first frame and the first one after a suspension have no useful previous time, so they
    // last one nominal frame.
    const float dt = fresh_ ? kFrame : std::chrono::duration<float>(now - last_).count();
    fresh_ = false;
    last_ = now;
    const long f = frame_ + 1;
    Log::SetFrame(f);
    feeder_.Feed(engine, f);
    // Noted as plain numbers before the host's frame, to tell afterwards whether it loaded a scene
    // or changed engines.
    const long loadsBefore = engine.scene().loads();
    const uint64_t engineBefore = engine.serial();
    host_.Frame(dt, std::chrono::duration<double>(now - start_).count(), true);
    frame_ = f;
    // `engine` may no longer be the current one after the host's frame, so everything below uses
    // this fresh reference.
    Engine& shown = host_.engine();
    captures_.TakeScreenshots(shown, f);
    captures_.TakeDumps(shown, f);
    if (RenderSystem* r = shown.renderer()) {
      r->Present();
      // NoteShown is asked on each presented frame until it first says yes; the page is then told
      // once.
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
    // With a load of 800 ms and the next call 16 ms after it, the next dt is 0.016 s, not 0.816 s.
    if (shown.serial() != engineBefore || shown.scene().loads() != loadsBefore) last_ = end;
    if ((options_.frames && f >= *options_.frames) || shown.quitRequested()) End();
  }
  void Visibility(bool hidden) {
    events_.PageVisibility(host_.engine(), suspended_, hidden);
    // Set whenever the session is not suspended after the event, so the next frame does not
    // measure back across the gap.
    if (!suspended_) fresh_ = true;  // the hidden time is no game time
    // A browser may discard a hidden page without calling it again, so the data is saved now.
    if (hidden) WebPage::SaveDataNow();
  }
  // The browser's back gesture is the game's back key: pause, resume, back one panel.
  void Back() { KeyboardControl::Press(KeyCode::Back); }
  // The screen centre of the first button on show and taking touches whose name `matches`.
  std::optional<Vec2> TouchableCentre(const std::function<bool(const std::string&)>& matches) {
    // The walk over live components has no early stop; the test on `at` keeps the first match and
    // skips the rest.
    std::optional<Vec2> at;
    Engine& engine = host_.engine();
    engine.scene().ForEachLive([&](Component& c) {
      auto* button = dynamic_cast<Button*>(&c);
      if (!at && button && button->IsInteractable() && matches(c.gameObject().name()))
        at = engine.ui().ScreenCenterOf(c.gameObject());
    });
    return at;
  }
  std::optional<Vec2> TouchableCentre(const std::string& name) {
    return TouchableCentre([&](const std::string& n) { return n == name; });
  }
  // The host shuts down before the save, so what it stores on closing is included. Run returned
  // long ago, so the exit code can only be logged.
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

}  // namespace

int BrowserSession::Run(const GameDefinition& game, const EngineConfig& config, const LaunchOptions& o,
                        std::optional<InputScript> script) {
  // The handlers hold this raw pointer and are called after Run has returned, which a local
  // Session would not outlive.
  auto* session = new Session(game, config, o, std::move(script));  // the page's for good
  const std::string& first = o.play ? game.playScene : game.firstScene;
  if (!session->Start(first)) {
    std::fprintf(stderr, "skyclimb: the scene \"%s\" does not exist\n", first.c_str());
    return 1;
  }
  WebPage::Run(session->Handlers());
  // Zero says only that the page has the loop; how the run itself went is logged by End.
  return 0;
}

}  // namespace sky
