#pragma once
// RepeatingCalls: delayed and repeating calls on game time (Invoke / InvokeRepeating).
// A call belongs to a component and carries the label it was started under (the design's
// method name); it is cancelled through the handle its start returned (RepeatingCall), all at
// once for its owner, or when the owner is removed. The engine runs
// due calls once a frame, after the per-frame handlers; each call fires at most once a frame
// and repeats on a fixed schedule (first delay, then every period) without drift. Calls
// started during the pass are first due in a later frame; a call may cancel itself (or any
// other) from inside its own step, and a cancelled call never fires again.
//
// The engine owns one and hands it to its scene (Scene::UseTimers); components and handles
// reach it through the scene their owner lives in.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RepeatingCall.h"

namespace sky {

class Component;

class RepeatingCalls {
 public:
  // Calls `fn` once after `delay` seconds.
  RepeatingCall Once(Component& owner, std::string label, std::function<void()> fn, float delay);
  // Calls `fn` after `delay` seconds and then every `period` seconds (a period of 0 or less
  // means every frame).
  RepeatingCall Repeat(Component& owner, std::string label, std::function<void()> fn, float delay, float period);
  // Cancels the call with this id (from RepeatingCall::id); unknown ids do nothing.
  void Cancel(std::uint64_t id);
  void CancelAll(const Component& owner);
  bool IsPending(std::uint64_t id) const;
  bool IsPending(const Component& owner) const;

  // The per-frame pass at game time `now`.
  void Run(double now);
  int count() const;

 private:
  struct Call {
    Ref<Component> owner;
    std::uint64_t id = 0;
    std::function<void()> fn;
    double due = 0;
    float period = -1;  // < 0: once
    bool repeating = false;
    bool cancelled = false;
  };
  RepeatingCall Add(Call call, std::string label);
  void Sweep();

  std::vector<Call> calls_;
  std::vector<Call> added_;  // started during a pass; joined after it
  bool running_ = false;
  double now_ = 0;
};

}  // namespace sky
