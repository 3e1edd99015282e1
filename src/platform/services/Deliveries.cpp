/*
 * Runs queued calls against a clock that moves only when Advance adds a frame's time. After stores
 * an absolute due time, and Advance takes out what has fallen due, sorts it and runs it.
 */
#include "platform/services/Deliveries.h"

#include <algorithm>

namespace sky {
namespace {
std::function<void(Deliveries::Id)>& Observer() {
  static std::function<void(Deliveries::Id)> observer;
  return observer;
}
}  // namespace

void Deliveries::SetObserver(std::function<void(Id)> observer) { Observer() = std::move(observer); }

Deliveries::Deliveries() { FrameHooks::Add(this); }
Deliveries::~Deliveries() { FrameHooks::Remove(this); }

Deliveries::Id Deliveries::After(float seconds, std::function<void()> fn) {
  // A negative delay counts as 0. Ids start at 1, so 0 never names a call.
  queue_.push_back({now_ + std::max(0.f, seconds), ++next_, std::move(fn)});
  return next_;
}

void Deliveries::Cancel(Id id) {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.id == id; }),
               queue_.end());
}

float Deliveries::Remaining(Id id) const {
  for (const Entry& e : queue_)
    if (e.id == id) return float(std::max(0.0, e.due - now_));
  return 0;
}

void Deliveries::Advance(float dt) {
  now_ += dt;
  // Take what is due now; calls queued while these run wait for a later frame.
  std::vector<Entry> due;
  // Due calls leave queue_ before any runs, because a running call may use After or Cancel, which
  // change the vector.
  for (auto it = queue_.begin(); it != queue_.end();) {
    // The small tolerance absorbs rounding from summing frame times.
    if (it->due <= now_ + 1e-9) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
  for (Entry& e : due) {
    if (Observer()) Observer()(e.id);
    e.fn();
  }
}

}  // namespace sky
