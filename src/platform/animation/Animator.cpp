/*
 * Runs a shared controller's state machine for one object and writes the resulting pose. Each
 * Advance tries a transition, moves the clip time on while sending events, tries a second
 * transition, then applies the curves. Enter is the one place where a state begins: it resets the
 * time, resolves the curve targets and raises entries_. Code that sends messages compares entries_
 * before and after, because a handler may switch the state in the middle of a step.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/math/DetMath.h"

namespace sky {
namespace {
// A clip far shorter than a frame would otherwise wrap thousands of times in one Advance.
constexpr int kMaxPassesPerFrame = 64;
}  // namespace

// No state is entered yet: current_ stays -1 until OnEnable or SetController, because Enter needs
// the owning object to resolve paths.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  SyncTriggers();
}

Animator::~Animator() { FrameHooks::Remove(this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  current_ = -1;
  // Trigger flags are indexed by the controller's own trigger order, so they are rebuilt, and
  // pending ones dropped, with each controller set.
  triggers_.assign(controller_ ? controller_->triggers().size() : 0, false);
  if (controller_ && controller_->defaultState() >= 0) Enter(controller_->defaultState());
}

void Animator::SyncTriggers() {
  // A controller may still gain triggers after an animator took it.
  const size_t n = controller_ ? controller_->triggers().size() : 0;
  // Only grows, so triggers already raised keep their flags and the new ones start unset.
  if (triggers_.size() < n) triggers_.resize(n, false);
}

void Animator::OnEnable() {
  FrameHooks::Add(this);
  // Enters the default state the first time only; on a later enable current_ is set and playback
  // resumes where it stopped.
  if (current_ < 0 && controller_) SetController(controller_);
}

void Animator::OnDisable() { FrameHooks::Remove(this); }

void Animator::Play(StateId state) {
  const int i = controller_ ? controller_->StateIndex(state) : -1;
  if (i >= 0) {
    Enter(i);
    return;
  }
  // warned_ is not cleared when the controller changes, so each text is logged once in the
  // animator's life.
  if (std::find(warned_.begin(), warned_.end(), state.name()) == warned_.end()) {
    warned_.emplace_back(state.name());
    Log::Warn("animator on " + gameObject().name() + " has no state \"" + std::string(state.name()) + "\"");
  }
}

bool Animator::IsInState(StateId state) const {
  return current_ >= 0 && controller_ && controller_->states()[size_t(current_)].id == state.id();
}

void Animator::SetTrigger(std::string_view name) {
  SyncTriggers();
  const int i = controller_ ? controller_->TriggerIndex(name) : -1;
  if (i >= 0) triggers_[size_t(i)] = true;
}

void Animator::SetTrigger(TriggerId trigger) {
  SyncTriggers();
  const int i = controller_ ? controller_->TriggerIndex(trigger) : -1;
  if (i >= 0) triggers_[size_t(i)] = true;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = controller_ ? controller_->TriggerIndex(name) : -1;
  return i >= 0 && size_t(i) < triggers_.size() && triggers_[size_t(i)];
}

const std::string& Animator::currentStateName() const {
  static const std::string kNoState;
  return current_ >= 0 ? controller_->states()[size_t(current_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  const auto& clip = controller_->states()[size_t(current_)].clip;
  // Without a length there is no fraction to add: a state without a clip stays at 0, and a
  // zero-length clip goes to 1 once it has been stepped.
  if (!clip || clip->length() <= 0) return float(passes_);
  if (ended_) return 1;
  return float(passes_) + time_ / clip->length();
}

void Animator::Enter(int state) {
  current_ = state;
  time_ = 0;
  passes_ = 0;
  ended_ = false;
  // Re-entering the same state counts too, so a handler that restarts the current state is noticed
  // although current_ keeps its value.
  ++entries_;
  targets_.clear();
  const auto& clip = controller_->states()[size_t(state)].clip;
  if (!clip) return;
  targets_.reserve(clip->curves().size());
  for (const auto& c : clip->curves()) {
    // An unresolved path still takes a slot, which keeps targets_[i] paired with curve i.
    targets_.emplace_back(Resolve(c.path));
    const std::string& property = AnimationClip::PropertyName(c.property);
    if (!AnimationClip::IsBound(c.property) && std::find(warned_.begin(), warned_.end(), property) == warned_.end()) {
      warned_.push_back(property);
      Log::Warn("clip " + clip->name() + " animates \"" + property + "\", which nothing has bound");
    }
  }
}

GameObject* Animator::Resolve(const std::string& path) {
  Transform* t = &transform();
  size_t start = 0;
  // Walks one child name at a time: "body/armL" finds "body", then "armL" under it. An empty path
  // skips the loop and gives the animator's own object.
  while (t && start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    t = t->Find(std::string_view(path).substr(start, slash - start));
    start = slash + 1;
  }
  if (t) return &t->gameObject();
  if (std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
    warned_.push_back(path);
    Log::Warn("animator on " + gameObject().name() + " finds no object at \"" + path + "\"");
  }
  return nullptr;
}

bool Animator::TakeTransition() {
  const auto& all = controller_->transitions();
  // A looping clip also counts as done after its first full pass. A state without a clip never
  // completes one, so its exit-time transitions do not fire.
  const bool clipDone = passes_ >= 1;
  // Any-state transitions come first, then the current state's, each in the order added.
  for (int pass = 0; pass < 2; ++pass) {
    const int from = pass == 0 ? AnimatorController::kAnyState : current_;
    for (const auto& tr : all) {
      if (tr.from != from) continue;
      if (tr.trigger != AnimatorController::kNone && !triggers_[size_t(tr.trigger)]) continue;
      if (tr.exitTime && !clipDone) continue;
      // Only the transition that is taken uses up its trigger; a trigger that matches nothing in
      // this state stays raised for a later one. It is cleared before Enter so that it cannot fire
      // twice.
      if (tr.trigger != AnimatorController::kNone) triggers_[size_t(tr.trigger)] = false;
      Enter(tr.to);
      return true;
    }
  }
  return false;
}

bool Animator::SendEvents(float from, float to, bool closed) {
  const auto& clip = controller_->states()[size_t(current_)].clip;
  const long entry = entries_;
  for (const auto& e : clip->events()) {
    if (e.time < from) continue;
    // An event exactly at `to` is left for the next step, which starts from there. With steps 0 to
    // 0.5 and 0.5 to 1, an event at 0.5 is sent once, by the second.
    if (e.time > to || (e.time == to && !closed)) break;
    gameObject().SendMessage(e.message);
    if (entries_ != entry) return false;
  }
  return true;
}

void Animator::Step(float delta) {
  const auto& clip = controller_->states()[size_t(current_)].clip;
  if (!clip) {
    time_ += delta;
    return;
  }
  if (ended_) return;
  const float length = clip->length();
  if (length <= 0) {
    // Nothing to play through: its events fire once and it counts as ended.
    if (!SendEvents(0, 0, true)) return;
    passes_ = 1;
    ended_ = true;
    return;
  }
  // For a looping clip of length 1 at 0.75 with delta 1.5, `to` is 2.25: events run over 0.75 to
  // 1, 0 to 1 and 0 to 0.25, passes_ rises by 2 and time_ becomes 0.25.
  float from = time_, to = time_ + delta;
  for (int wraps = 0;; ++wraps) {
    if (to < length) {
      // When a handler switched the state, time_ already belongs to the new state and must not be
      // overwritten.
      if (SendEvents(from, to, false)) time_ = to;
      return;
    }
    if (!SendEvents(from, length, true)) return;
    ++passes_;
    if (!clip->loop()) {
      time_ = length;
      ended_ = true;
      return;
    }
    from = 0;
    to -= length;
    // Past the limit the remaining whole passes are dropped, with neither their events sent nor
    // passes_ raised; only the position within the clip is kept.
    if (wraps >= kMaxPassesPerFrame) {
      time_ = DetMath::Fmod(to, length);
      return;
    }
  }
}

void Animator::WritePose() {
  const auto& clip = controller_->states()[size_t(current_)].clip;
  if (!clip) return;
  const auto& curves = clip->curves();
  // Runs for an ended clip as well, so its final pose is written again each frame.
  for (size_t i = 0; i < curves.size() && i < targets_.size(); ++i)
    if (GameObject* target = targets_[i].get())
      AnimationClip::Apply(curves[i].property, *target, curves[i].curve.Evaluate(time_));
}

void Animator::Advance(float dt) {
  if (!controller_ || current_ < 0) return;
  SyncTriggers();
  TakeTransition();
  // Read after the first transition, so a newly entered state advances at its own speed in the
  // same frame.
  const float rate = std::max(0.f, speed) * std::max(0.f, controller_->states()[size_t(current_)].speed);
  const long entry = entries_;
  Step(dt * rate);
  // A state entered by an event handler starts from its beginning next frame; otherwise the
  // clip may just have ended.
  if (entries_ == entry) TakeTransition();
  WritePose();
}

void Animator::WriteState(StateWriter& out) const {
  out.Field("currentState", currentStateName());
  out.Field("speed", speed);
  out.Field("normalizedTime", normalizedTime());
}

}  // namespace sky
