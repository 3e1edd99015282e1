#pragma once
// AnimatorController: the data of an animation state machine, shared by every Animator that
// uses it: the states (a clip and a speed each), the default state, and the transitions
// between states. A transition fires on a trigger, at the end of its state's clip (exit
// time), or on a trigger once the clip has ended when it asks for both. Transitions from
// "any state" are checked before the current state's own, in the order they were added.
//
// Build it once at start-up; names are resolved to indices here so playback never searches.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateId.h"
#include "platform/animation/TriggerId.h"

namespace sky {

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;
  static constexpr int kNone = -1;

  struct State {
    std::string name;
    std::uint32_t id = 0;                       // StateId::Hash(name)
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state writes nothing
    float speed = 1;                            // multiplies the animator's speed
  };
  struct Transition {
    int from = kAnyState;   // state index, or kAnyState
    int to = 0;
    int trigger = kNone;    // trigger index, or kNone
    bool exitTime = false;  // waits for the end of the clip (a full pass when it loops)
  };

  // Adds a state and returns its index; the first state added is the default one. A name
  // whose id another state already has is refused (logged, kNone).
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  int AddState(StateId state, std::shared_ptr<const AnimationClip> clip, float speed = 1) {
    return AddState(std::string(state.name()), std::move(clip), speed);
  }
  // Adds a transition from state `from` to state `to`, on the trigger `trigger` ("" for none)
  // and/or at the clip's end. False (logged) when a state is unknown, there is no condition,
  // or the trigger's id is taken by another trigger name.
  bool AddTransition(std::string_view from, std::string_view to, std::string_view trigger, bool exitTime = false);
  // Adds a trigger transition that may leave any state, including a restart of `to` itself.
  bool AddAnyStateTransition(std::string_view to, std::string_view trigger);
  bool AddTransition(StateId from, StateId to, std::string_view trigger, bool exitTime = false) {
    return AddTransition(from.name(), to.name(), trigger, exitTime);
  }
  bool AddAnyStateTransition(std::string_view to, TriggerId trigger) {
    return AddAnyStateTransition(to, trigger.name());
  }

  // The index of the state or trigger with this name, or kNone.
  int StateIndex(std::string_view name) const;
  // The index of the state with this id, or kNone (an integer search, for playback).
  int StateIndex(StateId state) const;
  int TriggerIndex(std::string_view name) const;
  // The index of the trigger with this id, or kNone (an integer search, for playback).
  int TriggerIndex(TriggerId trigger) const;

  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<std::string>& triggers() const { return triggers_; }
  int defaultState() const { return default_; }

 private:
  int InternTrigger(std::string_view name);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggers_;
  std::vector<std::uint32_t> triggerIds_;  // StateId::Hash of each trigger's name
  int default_ = kNone;
};

}  // namespace sky
