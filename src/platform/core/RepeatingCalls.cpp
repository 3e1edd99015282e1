#include "platform/core/RepeatingCalls.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace sky {
namespace {
// Ids are unique across every engine of the process, so a handle never reaches another's call.
std::uint64_t gNextId = 1;
}

RepeatingCall RepeatingCalls::Add(Call call, std::string label) {
  Ref<Component> owner = call.owner;
  call.id = gNextId++;
  const std::uint64_t id = call.id;
  if (running_) added_.push_back(std::move(call));
  else calls_.push_back(std::move(call));
  return RepeatingCall(id, std::move(label), owner);
}

RepeatingCall RepeatingCalls::Once(Component& owner, std::string label, std::function<void()> fn, float delay) {
  return Add({Ref<Component>(owner), 0, std::move(fn), Time::time() + std::max(0.f, delay), -1, false, false},
             std::move(label));
}

RepeatingCall RepeatingCalls::Repeat(Component& owner, std::string label, std::function<void()> fn, float delay,
                                     float period) {
  return Add({Ref<Component>(owner), 0, std::move(fn), Time::time() + std::max(0.f, delay), period, true, false},
             std::move(label));
}

void RepeatingCalls::Cancel(std::uint64_t id) {
  if (id == 0) return;
  for (auto* list : {&calls_, &added_})
    for (Call& c : *list)
      if (c.id == id) c.cancelled = true;
  // Erasing during a pass would shift the records under Run's index; Run sweeps when it is done.
  if (!running_) Sweep();
}

void RepeatingCalls::CancelAll(const Component& owner) {
  for (auto* list : {&calls_, &added_})
    for (Call& c : *list)
      if (c.owner.get() == &owner) c.cancelled = true;
  if (!running_) Sweep();
}

// A one-off call already reads as not pending inside its own step, because Run flags it as spent
// first.
bool RepeatingCalls::IsPending(std::uint64_t id) const {
  if (id == 0) return false;
  for (auto* list : {&calls_, &added_})
    for (const Call& c : *list)
      if (c.id == id) return !c.cancelled && c.owner;
  return false;
}

bool RepeatingCalls::IsPending(const Component& owner) const {
  for (auto* list : {&calls_, &added_})
    for (const Call& c : *list)
      if (!c.cancelled && c.owner.get() == &owner) return true;
  return false;
}

void RepeatingCalls::Run(double now) {
  running_ = true;
  now_ = now;
  for (size_t i = 0; i < calls_.size(); ++i) {
    // The step may cancel calls (the list is not resized during the pass).
    if (calls_[i].cancelled || !calls_[i].owner || now < calls_[i].due - 1e-9) continue;
    if (calls_[i].repeating) {
      // Counts from the due time, not from now: due at 1.0 with period 0.1 and fired at 1.03, it
      // is next due at 1.1. A call several periods late fires once per pass until it has caught
      // up.
      calls_[i].due += calls_[i].period > 0 ? calls_[i].period : 0;
      // Just past now, so the call fires again as soon as game time moves on, but not while it
      // stands still.
      if (calls_[i].period <= 0) calls_[i].due = now + 1e-6;
    } else {
      calls_[i].cancelled = true;  // a one-off is spent before it runs, so it may restart itself
    }
    std::function<void()> fn = calls_[i].fn;  // the step may cancel and so clear its own record
    fn();
  }
  running_ = false;
  // Calls cancelled while waiting here are still flagged, and the sweep below drops them.
  for (Call& c : added_) calls_.push_back(std::move(c));
  added_.clear();
  Sweep();
}

void RepeatingCalls::Sweep() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled || !c.owner; }),
               calls_.end());
}

int RepeatingCalls::count() const {
  int n = 0;
  for (auto* list : {&calls_, &added_})
    for (const Call& c : *list) n += c.cancelled ? 0 : 1;
  return n;
}


namespace {
// The calls of the scene the owner lives in: an owner that is gone has none left.
RepeatingCalls* CallsOf(const Ref<Component>& owner) {
  const Component* o = owner.get();
  return o ? o->gameObject().scene().calls() : nullptr;
}
}  // namespace

void RepeatingCall::Cancel() const {
  if (RepeatingCalls* calls = CallsOf(owner_)) calls->Cancel(id_);
}

bool RepeatingCall::pending() const {
  RepeatingCalls* calls = CallsOf(owner_);
  return calls && calls->IsPending(id_);
}

}  // namespace sky
