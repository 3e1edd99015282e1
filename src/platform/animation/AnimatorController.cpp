/*
 * Builds the table of states, transitions and triggers that animators read by index. States come
 * first, since a transition is stored as state indices looked up by name when it is added.
 * Triggers have no separate declaration: the first transition to name one creates it. Names are
 * also kept as hashes, and one whose hash is already taken by another is refused, so a lookup by
 * id has a single answer.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Log.h"

namespace sky {

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  const std::uint32_t id = StateId::Hash(name);
  // Equal names have equal hashes, so this refuses a repeated name as well as a collision.
  for (const State& s : states_)
    if (s.id == id) {
      Log::Warn("animator state \"" + name + "\" refused: its id is taken by \"" + s.name + "\"");
      return kNone;
    }
  states_.push_back({std::move(name), id, std::move(clip), speed});
  // The first state accepted becomes the default while none is set.
  if (default_ == kNone) default_ = 0;
  return int(states_.size() - 1);
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to, std::string_view trigger,
                                       bool exitTime) {
  const int f = StateIndex(from), t = StateIndex(to);
  // With neither a trigger nor an exit time, Animator::TakeTransition would find nothing to wait
  // for and take it every time.
  if (f == kNone || t == kNone || (trigger.empty() && !exitTime)) {
    Log::Warn("animator transition " + std::string(from) + " -> " + std::string(to) +
              " ignored: unknown state or no condition");
    return false;
  }
  // Interned after the state check, so a transition refused there leaves no trigger behind.
  const int i = trigger.empty() ? kNone : InternTrigger(trigger);
  if (!trigger.empty() && i == kNone) return false;
  transitions_.push_back({f, t, i, exitTime});
  return true;
}

bool AnimatorController::AddAnyStateTransition(std::string_view to, std::string_view trigger) {
  const int t = StateIndex(to);
  if (t == kNone || trigger.empty()) {
    Log::Warn("animator transition to " + std::string(to) + " ignored: unknown state or no trigger");
    return false;
  }
  const int i = InternTrigger(trigger);
  if (i == kNone) return false;
  // The target may be the state already playing; the animator then restarts it.
  transitions_.push_back({kAnyState, t, i, false});
  return true;
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return int(i);
  return kNone;
}

int AnimatorController::StateIndex(StateId state) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].id == state.id()) return int(i);
  return kNone;
}

int AnimatorController::TriggerIndex(std::string_view name) const {
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == name) return int(i);
  return kNone;
}

// Matches ids alone, so TriggerId must use the same hash as InternTrigger.
int AnimatorController::TriggerIndex(TriggerId trigger) const {
  for (size_t i = 0; i < triggerIds_.size(); ++i)
    if (triggerIds_[i] == trigger.id()) return int(i);
  return kNone;
}

int AnimatorController::InternTrigger(std::string_view name) {
  const std::uint32_t id = StateId::Hash(name);
  for (size_t i = 0; i < triggers_.size(); ++i) {
    if (triggerIds_[i] != id) continue;
    if (triggers_[i] == name) return int(i);
    Log::Warn("animator trigger \"" + std::string(name) + "\" refused: its id is taken by \"" + triggers_[i] + "\"");
    return kNone;
  }
  triggers_.emplace_back(name);
  // triggers_ and triggerIds_ are parallel and must grow together, as one index serves both.
  triggerIds_.push_back(id);
  return int(triggers_.size() - 1);
}

}  // namespace sky
