#pragma once
// Animator: plays an AnimatorController's states on the objects under its own object. Each
// frame (after Update, before LateUpdate) it takes a transition whose condition holds,
// advances the current state's clip, sends the clip's events that playback passed (each once
// per pass, also across a loop's wrap and when one long frame spans several), takes an
// exit-time transition when the clip has ended, and writes the clip's curves at the new time.
//
// Curve paths are resolved to objects on entering a state, not every frame; a path that
// names no object, or a property nobody bound, is logged once and skipped. State is kept while the animator is disabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationTriggerTarget.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/Ref.h"

namespace sky {

class GameObject;

class Animator : public Component, public FrameHook, public AnimationTriggerTarget {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
  ~Animator() override;

  // Playback speed of the whole animator (each state's speed multiplies it); negative acts as 0.
  float speed = 1;

  // Uses `controller` and enters its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Switches to `state` at once and restarts it; a state the controller lacks is logged once
  // and changes nothing.
  void Play(StateId state);
  // Sets the trigger `name` until a transition uses it; names no
  // transition uses do nothing.
  void SetTrigger(std::string_view name) override;
  // The same by id, resolved once where the trigger is declared (TriggerId.h): game code
  // raises its triggers this way; the name form serves triggers that come as data (buttons).
  void SetTrigger(TriggerId trigger);
  bool IsTriggerSet(std::string_view name) const;

  // Name of the current state ("" before the first state is entered).
  const std::string& currentStateName() const;
  bool IsInState(StateId state) const;
  // Seconds into the current pass of the current state's clip.
  float stateTime() const { return time_; }
  // Passes completed plus the fraction of the current one; a non-looping clip stops at 1.
  float normalizedTime() const;

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt) override;
  void WriteState(StateWriter& out) const override;

 private:
  void SyncTriggers();
  void Enter(int state);
  bool TakeTransition();
  void Step(float delta);
  // Sends the events in [from, to), or [from, to] when `closed`; false when one of them
  // switched the state (the rest of the old clip's events must not run).
  bool SendEvents(float from, float to, bool closed);
  void WritePose();
  GameObject* Resolve(const std::string& path);

  std::shared_ptr<const AnimatorController> controller_;
  int current_ = -1;
  float time_ = 0;
  int passes_ = 0;
  bool ended_ = false;      // a non-looping clip reached its end
  long entries_ = 0;        // counts state entries, so event handlers that switch are noticed
  std::vector<bool> triggers_;
  std::vector<Ref<GameObject>> targets_;  // one per curve of the current clip
  std::vector<std::string> warned_;
};

}  // namespace sky
