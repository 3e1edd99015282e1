#pragma once
// Coroutine: a timed sequence written as straight-line code. A component starts one with
// StartCoroutine; its first step runs at once, and each co_await waits:
//
//   Coroutine pcControl::ToggleTrail() {
//     togglingTrail = true;
//     trail->emitting = false;
//     co_await WaitForSeconds(0.4f);   // game time
//     trail->emitting = true;
//     togglingTrail = false;
//   }
//
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime (real time since start-up),
// NextFrame (resume in the next frame's sequence phase), EndOfFrame (after this frame is
// drawn), WaitUntil (a condition checked once a frame), or another Coroutine (runs it as a
// nested step and goes on when it ends). A sequence belongs to the component that started it
// and ends with it (also when its object is deactivated).
#include <coroutine>
#include <functional>
#include <utility>

namespace sky {

class SequenceRunner;
struct SequenceState;

class Coroutine {
 public:
  struct promise_type {
    SequenceState* state = nullptr;          // the running sequence this frame belongs to
    std::coroutine_handle<> parent;          // the coroutine that awaits this one, if nested
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() { Destroy(); }

  bool valid() const { return bool(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a coroutine runs it at once as part of the awaiting sequence.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class SequenceRunner;
  explicit Coroutine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;                 // clock value to resume at (seconds kinds)
  long afterFrame = 0;              // NextFrame: resume in a frame later than this one
  std::function<bool()> condition;  // Until
};

namespace detail {
// Records the wait on the sequence that `h` belongs to.
void SetWait(std::coroutine_handle<Coroutine::promise_type> h, SequenceWait wait);
double GameTimeNow();
double RealTimeNow();
long FrameNow();
}  // namespace detail

// Waits `seconds` of game time (at least until the next frame).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(h, {SequenceWait::Kind::GameSeconds, detail::GameTimeNow() + seconds, 0, {}});
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time since start-up (simulated in headless runs).
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(h, {SequenceWait::Kind::RealSeconds, detail::RealTimeNow() + seconds, 0, {}});
  }
  void await_resume() const noexcept {}
};

// Waits one frame: resumes in the next frame's sequence phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(h, {SequenceWait::Kind::NextFrame, 0, detail::FrameNow(), {}});
  }
  void await_resume() const noexcept {}
};

// Waits until this frame has been drawn (before the frame's removals take effect).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(h, {SequenceWait::Kind::EndOfFrame, 0, detail::FrameNow(), {}});
  }
  void await_resume() const noexcept {}
};

// Waits until `condition` is true, checked once a frame in the sequence phase.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
    detail::SetWait(h, {SequenceWait::Kind::Until, 0, 0, condition});
  }
  void await_resume() const noexcept {}
};

}  // namespace sky
