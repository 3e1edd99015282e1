/*
 * Moves coroutines on from wait to wait and frees their frames once they end, are stopped or lose
 * their owner. A suspending coroutine's wait reaches the shared SequenceState through SetWait;
 * each pass asks Due about it and resumes the innermost coroutine. Stopping only sets a flag and
 * Sweep does the freeing. Outside Purge, walking_ holds Sweep back while a pass or a first step
 * runs, so list indexes and running frames stay valid.
 */
#include "platform/core/SequenceRunner.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sky {
// --- Coroutine plumbing ---

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // With A awaiting B, current is B while B runs; when B ends, current goes back to A, which runs
  // on within the same resume. Only the outermost coroutine has no parent, so only its end marks
  // the sequence finished, and the no-op handle gives control back to the runner.
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.state) p.state->current = p.parent;
    return p.parent;  // go straight on with the awaiting coroutine
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
  Log::Warn("a timed sequence threw an exception; the game cannot go on");
  std::terminate();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // The state has to be passed down before the child runs, or SetWait would find none and the
  // child's waits would be lost.
  child.state = parent.promise().state;
  child.parent = parent;
  if (child.state) child.state->current = handle_;
  return handle_;
}

namespace detail {
void SetWait(std::coroutine_handle<Coroutine::promise_type> h, SequenceWait wait) {
  if (SequenceState* s = h.promise().state) {
    s->wait = std::move(wait);
    s->current = h;
  }
}
double GameTimeNow() { return Time::time(); }
double RealTimeNow() { return Time::realtimeSinceStartup(); }
long FrameNow() { return Time::frameCount(); }
}  // namespace detail

// --- Runner ---

SequenceRunner::~SequenceRunner() {
  for (auto& s : sequences_)
    if (s->top) s->top.destroy();
}

SequenceId SequenceRunner::Start(Component& owner, std::string name, Coroutine routine) {
  if (!routine.valid()) return {};
  auto state = std::make_unique<SequenceState>();
  state->owner = &owner;
  state->name = std::move(name);
  state->serial = ++nextSerial_;
  state->top = routine.Release();
  state->top.promise().state = state.get();
  state->current = state->top;
  SequenceState* raw = state.get();
  sequences_.push_back(std::move(state));
  ++walking_;  // the first step may start or stop other sequences: keep the list intact
  raw->current.resume();
  --walking_;
  if (raw->finished) {
    if (walking_ == 0) Sweep();
    return {};
  }
  return SequenceId{raw, raw->serial};
}

void SequenceRunner::Stop(const Component& owner, std::string_view name) {
  for (auto& s : sequences_)
    if (s->owner.get() == &owner && s->name == name) s->stopped = true;
  if (walking_ == 0) Sweep();
}

void SequenceRunner::Stop(SequenceId id) {
  for (auto& s : sequences_)
    if (s.get() == id.state && s->serial == id.serial) s->stopped = true;
  if (walking_ == 0) Sweep();
}

void SequenceRunner::StopAll(const Component& owner) {
  for (auto& s : sequences_)
    if (s->owner.get() == &owner) s->stopped = true;
  if (walking_ == 0) Sweep();
}

void SequenceRunner::Purge(const Component& owner) {
  for (auto& s : sequences_)
    if (s->owner.get() == &owner) s->stopped = true;
  Sweep();
}

bool SequenceRunner::Due(const SequenceState& s, bool endOfFrame) const {
  using K = SequenceWait::Kind;
  if (endOfFrame) return s.wait.kind == K::EndOfFrame;
  switch (s.wait.kind) {
    case K::NextFrame: return Time::frameCount() > s.wait.afterFrame;
    // The margin absorbs floating-point rounding: a wait until 2.0 is already due at 1.9999999995,
    // not one frame later.
    case K::GameSeconds: return Time::time() >= s.wait.until - 1e-9;
    case K::RealSeconds: return Time::realtimeSinceStartup() >= s.wait.until - 1e-9;
    case K::Until: return s.wait.condition && s.wait.condition();
    case K::EndOfFrame:
    case K::None: return false;
  }
  return false;
}

void SequenceRunner::ResumeOne(SequenceState& s) {
  // Cleared before the resume, because the coroutine stores its next wait while it runs; clearing
  // afterwards would erase it.
  s.wait = {};
  s.current.resume();
}

void SequenceRunner::Resume() {
  ++walking_;
  const size_t n = sequences_.size();  // sequences started during the pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    // Refers to the heap state, not the list slot, so it stays good when the resumed step starts a
    // sequence and the vector reallocates.
    SequenceState& s = *sequences_[i];
    if (s.finished || s.stopped) continue;
    if (!s.owner) {
      s.stopped = true;
      continue;
    }
    if (Due(s, false)) ResumeOne(s);
  }
  --walking_;
  if (walking_ == 0) Sweep();
}

void SequenceRunner::ResumeEndOfFrame() {
  ++walking_;
  const size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceState& s = *sequences_[i];
    if (s.finished || s.stopped || !s.owner) continue;
    if (Due(s, true)) ResumeOne(s);
  }
  --walking_;
  if (walking_ == 0) Sweep();
}

void SequenceRunner::Sweep() {
  auto dead = [](const std::unique_ptr<SequenceState>& s) { return s->finished || s->stopped || !s->owner; };
  // Destroying a frame can run destructors that stop other sequences: collect first.
  std::vector<std::unique_ptr<SequenceState>> gone;
  // Stable, so the survivors keep their start order, which is the order the passes resume them in.
  auto it = std::stable_partition(sequences_.begin(), sequences_.end(),
                                  [&](const std::unique_ptr<SequenceState>& s) { return !dead(s); });
  for (auto j = it; j != sequences_.end(); ++j) gone.push_back(std::move(*j));
  sequences_.erase(it, sequences_.end());
  // A Stop called from a destructor now only sets flags; what it marks stays listed, skipped by
  // the passes, until a later Sweep.
  ++walking_;
  for (auto& s : gone)
    if (s->top) s->top.destroy();
  --walking_;
}

int SequenceRunner::count() const {
  return int(std::count_if(sequences_.begin(), sequences_.end(),
                           [](const auto& s) { return !s->finished && !s->stopped; }));
}

// An empty name counts every live sequence of the owner, while Stop with an empty name matches
// only those started without one.
int SequenceRunner::countOf(const Component& owner, std::string_view name) const {
  return int(std::count_if(sequences_.begin(), sequences_.end(), [&](const auto& s) {
    return !s->finished && !s->stopped && s->owner.get() == &owner && (name.empty() || s->name == name);
  }));
}

}  // namespace sky
