#pragma once
// Deliveries: how the sandbox services answer "later, on the main thread". A call queued with
// After runs once its delay of game time has passed, in the animation pass of a frame (see
// FrameHooks), never inside the call that queued it. Calls due in the same frame run in the
// order they fall due, then in the order queued. A call may queue further calls; those run in
// a later frame at the earliest.
//
//   deliveries.After(0.5f, [this] { listener_->OnInitialized(*this, *this); });
#include <functional>
#include <vector>

#include "platform/core/FrameHooks.h"

namespace sky {

class Deliveries : public FrameHook {
 public:
  using Id = long;
  Deliveries();
  ~Deliveries() override;
  Deliveries(const Deliveries&) = delete;
  Deliveries& operator=(const Deliveries&) = delete;

  // Runs `fn` `seconds` of game time from now (0: in the next frame).
  Id After(float seconds, std::function<void()> fn);
  // Drops a queued call; nothing when it already ran.
  void Cancel(Id id);
  // Game time this queue has advanced through, in seconds.
  double now() const { return now_; }
  // The time left before a queued call runs (0 when it is gone).
  float Remaining(Id id) const;
  int pending() const { return int(queue_.size()); }

  void Advance(float dt) override;

  // Hears the running number of every call as it runs, in every queue (a session's
  // recording, a replay's check); nullptr: nobody. One observer per process, since a queue
  // lives in the services' set and not in the session that listens; whoever sets it clears it
  // when it ends.
  static void SetObserver(std::function<void(Id)> observer);

 private:
  struct Entry {
    double due;
    Id id;
    std::function<void()> fn;
  };
  std::vector<Entry> queue_;
  double now_ = 0;
  Id next_ = 0;
};

}  // namespace sky
