/*
 * Builds the services, drives them frame by frame and takes them down in a fixed order. The
 * constructor resets the process-wide clocks and input, creates the services and hands the scene
 * raw pointers to several of them. Frame then turns variable frame times into whole physics steps
 * through accumulator_, and what is left over becomes drawBlend_, which AtDrawnPoses uses to place
 * moving bodies for a draw. Shutdown empties the scene while the services still exist, so the
 * destructor calls it before releasing anything.
 */
#include "platform/app/Engine.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/app/DrawnPoses.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RepeatingCalls.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Time.h"
#include "platform/core/internal/TimeControl.h"
#include "platform/input/internal/InputControl.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UISystem.h"

namespace sky {
namespace {
Engine* gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }

namespace {
// Animation properties that act on engine parts other than the transform.
void BindAnimationProperties() {
  AnimationClip::BindProperty("spriteEnabled", [](GameObject& o, float v) {
    // Animated values are floats, so a switch is read as on from 0.5 upwards; an object without a
    // SpriteRenderer is passed over.
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->SetEnabled(v >= 0.5f);
  });
  AnimationClip::BindProperty("color.a", [](GameObject& o, float v) {
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->color.a = v;
  });
}
}  // namespace

Engine::Engine(const EngineConfig& config) : config_(config) {
  static uint64_t made = 0;  // over the process, as serial() promises
  serial_ = ++made;
  // These are statics that outlive an engine, so a second engine in the same process would
  // otherwise start with the clocks and input of the first.
  TimeControl::Reset();
  InputControl::Reset();
  KeyboardControl::Reset();
  Random::Seed(config.seed);
  BindAnimationProperties();
  settings_ = config.dataDir.empty() ? SettingsStore::OpenInMemory() : SettingsStore::Open(config.dataDir);
  Prefs::Use(settings_.get());
  sequences_ = std::make_unique<SequenceRunner>();
  calls_ = std::make_unique<RepeatingCalls>();
  physics_ = std::make_unique<PhysicsWorld>();
  poses_ = std::make_unique<DrawnPoses>();
  audio_ = std::make_unique<AudioMixer>();
  if (config.audioDevice && !config.audioInBackground) audio_->OpenDevice();
  if (config.render) {
    renderer_ = std::make_unique<RenderSystem>();
    RenderSystem::Config rc;
    rc.window = config.window;
    if (!renderer_->Init(rc)) {
      Log::Warn("drawing could not be set up; the game runs without pictures");
      // A null renderer_ is the mark for playing without pictures: Frame tests it before each
      // draw.
      renderer_.reset();
    }
  }
  scene_ = std::make_unique<Scene>();
  Scene::SetCurrent(scene_.get());
  scene_->UseTimers(sequences_.get(), calls_.get());
  ui_ = std::make_unique<UISystem>();
  scene_->UsePart(physics_.get());
  scene_->UsePart(ui_.get());
  InputControl::SetCapture(ui_.get());
  // After the video has started: SDL's subsystems must not start on two threads at once.
  if (config.audioDevice && config.audioInBackground) audio_->OpenDeviceInBackground();
  gCurrent = this;
}

Engine::~Engine() {
  Shutdown();
  InputControl::SetCapture(nullptr);
  ui_.reset();
  scene_.reset();
  renderer_.reset();
  audio_.reset();
  poses_.reset();
  physics_.reset();
  calls_.reset();
  sequences_.reset();
  Prefs::Use(nullptr);
  settings_.reset();
  // A newer engine may have made itself current already; its pointer must survive the end of this
  // one.
  if (gCurrent == this) gCurrent = nullptr;
}

bool Engine::LoadFirstScene(const std::string& name) {
  if (!scene_->LoadScene(name)) return false;
  // LoadScene leaves the load pending and EndFrame carries it out, so the scene is there before
  // the first Frame.
  scene_->EndFrame(Time::time());
  return true;
}

void Engine::Frame(float dt, double realNow, bool draw) {
  // The pointer is kept for the whole frame so that AfterFrame goes only to an observer that also
  // heard this frame's BeforeFrame, even if another is set midway.
  FrameObserver* observer = observer_;
  if (observer) observer->BeforeFrame(dt, realNow);
  TimeControl::BeginFrame(dt, realNow);
  Log::SetFrame(Time::frameCount());
  InputControl::BeginFrame();

  scene_->RunStarts();

  accumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  // With steps of 0.02 s and frames of 1/60 s, the first frame holds 0.0167 and runs no step; the
  // second holds 0.0333, runs one and keeps 0.0133. The sixth reaches 0.02 only up to rounding,
  // and the 1e-9 lets that step run on time.
  while (accumulator_ >= step - 1e-9) {
    accumulator_ -= step;
    TimeControl::SetInFixedStep(true);
    scene_->ForEachLive(Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    physics_->Step(float(step));
    physics_->DeliverContacts();
    TimeControl::SetInFixedStep(false);
  }
  // A leftover of 0.0133 over 0.02 gives 0.67. The clamp lifts the tiny negative remainder that
  // the tolerance above can leave.
  drawBlend_ = float(std::clamp(accumulator_ / step, 0.0, 1.0));

  scene_->ForEachLive(Component::kIdleUpdate, [](Component& c) { c.Update(); });
  calls_->Run(Time::time());
  sequences_->Resume();
  FrameHooks::AdvanceAll(Time::deltaTime());
  scene_->ForEachLive(Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); });

  if (config_.audioInBackground) audio_->LogDeviceOutcome();
  if (!audio_->hasDevice()) audio_->Advance(Time::deltaTime());
  if (draw && renderer_) AtDrawnPoses([this] { renderer_->DrawFrame(); });
  sequences_->ResumeEndOfFrame();
  // Must be read before EndFrame, which carries out the pending load.
  sceneLoaded_ = scene_->loadPending();
  scene_->EndFrame(Time::time());
  if (observer && observer == observer_) observer->AfterFrame(*scene_);
}

void Engine::RunFrames(int frames, bool draw) {
  constexpr float kStep = 1.f / 60.f;
  // The quit request is tested between frames, so the frame that asks to quit still runs to its
  // end.
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    simulatedReal_ += kStep;
    Frame(kStep, simulatedReal_, draw);
  }
}

void Engine::AtDrawnPoses(const std::function<void()>& fn) {
  poses_->Show(*physics_, drawBlend_);
  fn();
  poses_->Restore();
}

void Engine::SetFocus(bool focused) {
  if (observer_) observer_->FocusChanged(focused);
  audio_->SetPaused(!focused);
  scene_->ForEachComponent([&](Component& c) {
    if (c.isActiveAndEnabled()) {
      c.OnApplicationFocus(focused);
      c.OnApplicationPause(!focused);
    }
  });
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before any handler runs, so a nested call, or the destructor's later one, returns at once
  // and OnApplicationQuit is not sent twice.
  shutDown_ = true;
  if (observer_) observer_->ShuttingDown();
  scene_->ForEachComponent([](Component& c) {
    if (c.isActiveAndEnabled()) c.OnApplicationQuit();
  });
  scene_->Clear();
}

}  // namespace sky
