#pragma once
// Engine: owns the scene and every engine service, and runs one frame at a time in this
// order:
//
//   1. clocks advance (Time), touches of this frame are built (Input; the UI takes its own)
//   2. Start on components created before this frame
//   3. fixed steps (0..n, 0.02 s each, from an accumulator): FixedUpdate, the physics step,
//      then its contact handlers
//   4. Update
//   5. repeating calls, then timed sequences
//   6. animation, particles and trails (FrameHooks)
//   7. LateUpdate
//   8. sound advance (silent play), drawing (when asked; moving bodies drawn between their
//      last two physics states, see DrawnPoses)
//   9. end-of-frame sequences
//  10. removals take effect, then a pending scene load
//
// A frame observer (SetFrameObserver), when one is set, hears each frame's duration and real
// time before step 1 and sees the scene after step 10, hears the changes of focus and the
// shutdown: the session's recording attaches itself so (platform/replay/), the engine knows
// nothing of it.
//
// Only one engine runs at a time; its services are reached through their own headers
// (Time, Input, Random, Scene::current(), ...). current() stays global because scene code
// (components made from templates, with no handle on the engine) reads the launch's settings
// and asks to quit through it; nothing below the game uses it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sky {

class Scene;
class SequenceRunner;
class RepeatingCalls;
class PhysicsWorld;
class RenderSystem;
class AudioMixer;
class SettingsStore;
class UISystem;
class DrawnPoses;

struct EngineConfig {
  bool window = false;          // a real window (else off-screen drawing for screenshots)
  bool audioDevice = false;     // try to open the sound device (silent play when it fails)
  bool audioInBackground = false;  // open it on a thread, off the path to the first frame
  bool render = true;           // set up drawing at all
  uint64_t seed = 1;
  std::string dataDir;          // where settings.db and captures live ("" = in-memory settings)
  bool play = false;            // --play: start the run at once, as pressing Play would
  int startFloor = 0;           // --floor N: the tower starts as if N floors had been climbed
  bool headless = false;        // simulated clocks, no window, no device
};

class Engine {
 public:
  // Hears the frames of the engine it is set on (see the order above). Its calls must not
  // change what the frame walks: it may read the scene, not change it.
  class FrameObserver {
   public:
    virtual ~FrameObserver() = default;
    virtual void BeforeFrame(float dt, double realNow) = 0;
    virtual void AfterFrame(const Scene& scene) = 0;
    virtual void FocusChanged(bool focused) = 0;
    // The engine is shutting down, before its scene is torn down.
    virtual void ShuttingDown() = 0;
  };

  explicit Engine(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();
  // Tells engines apart over the life of the process (an in-app replay runs on an engine of
  // its own, then the player's game on a new one): 1 for the first engine made, then 2, ...
  uint64_t serial() const { return serial_; }

  Scene& scene() { return *scene_; }
  SequenceRunner& sequences() { return *sequences_; }
  RepeatingCalls& calls() { return *calls_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderSystem* renderer() { return renderer_.get(); }
  AudioMixer& audio() { return *audio_; }
  SettingsStore& settings() { return *settings_; }
  // Takes the touches that begin on screen-space UI controls.
  UISystem& ui() { return *ui_; }
  const EngineConfig& config() const { return config_; }
  // --play's start of a run at once, given once: true the first time it is asked when --play
  // was given, then false, so that a run's way back to the menu shows the menu.
  bool TakePlayAtOnce() {
    const bool take = config_.play && !playTaken_;
    playTaken_ = true;
    return take;
  }
  const std::string& dataDir() const { return config_.dataDir; }
  // One observer at a time (nullptr: none); it must outlive the engine or be unset first.
  void SetFrameObserver(FrameObserver* observer) { observer_ = observer; }

  // Loads `name` before the first frame (the start-up scene).
  bool LoadFirstScene(const std::string& name);
  // Runs one frame of `dt` seconds at real time `realNow`; draws it when `draw` is true.
  void Frame(float dt, double realNow, bool draw);
  // Runs `frames` frames of 1/60 s on simulated clocks (tests, headless runs).
  void RunFrames(int frames, bool draw = false);
  double simulatedRealTime() const { return simulatedReal_; }
  // The last frame ended in a scene load. The time the load took is no game time: a window
  // loop leaves it out of the next frame's duration, as it leaves out a suspension.
  bool sceneLoadedLastFrame() const { return sceneLoaded_; }
  // Runs `fn` with every body the physics moves shown where the last frame drew it, between
  // its last two physics states (see DrawnPoses); the transforms are put back afterwards.
  void AtDrawnPoses(const std::function<void()>& fn);
  // How far the last frame was between the last physics step and the next one, in [0, 1).
  float drawBlend() const { return drawBlend_; }

  // The app asked to quit (Application.Quit); the loop stops after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The window gained or lost focus / the app went to or came back from the background.
  void SetFocus(bool focused);
  // OnApplicationQuit to every component, then the scene is torn down.
  void Shutdown();

 private:
  EngineConfig config_;
  uint64_t serial_ = 0;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<SequenceRunner> sequences_;
  std::unique_ptr<RepeatingCalls> calls_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<RenderSystem> renderer_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<UISystem> ui_;
  std::unique_ptr<DrawnPoses> poses_;
  FrameObserver* observer_ = nullptr;
  double accumulator_ = 0;
  float drawBlend_ = 0;
  double simulatedReal_ = 0;
  bool quitRequested_ = false;
  bool sceneLoaded_ = false;
  bool shutDown_ = false;
  bool playTaken_ = false;
};

}  // namespace sky
