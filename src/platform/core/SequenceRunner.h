#pragma once
// SequenceRunner: keeps every running timed sequence (Coroutine) and resumes each when its
// wait is over. The engine calls Resume once a frame after the per-frame handlers, and
// ResumeEndOfFrame after the frame is drawn. Sequences started during a pass first run
// their first step at once and are resumed from the next pass on; sequences stopped during
// a pass are never resumed again and are freed after it.
//
// The engine owns one and hands it to its scene (Scene::UseTimers); a component reaches it
// through the scene it lives in, so a sequence always runs on its own engine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace sky {

class Component;

struct SequenceState {
  Ref<Component> owner;
  std::string name;
  Coroutine::Handle top;             // the outermost coroutine (owned)
  std::coroutine_handle<> current;   // the innermost one now waiting
  SequenceWait wait;
  bool finished = false;
  bool stopped = false;
  long serial = 0;                   // tells a reused address from the sequence an id names
};

// A handle to one started sequence, for StopCoroutine.
struct SequenceId {
  SequenceState* state = nullptr;
  long serial = 0;
  explicit operator bool() const { return state != nullptr; }
};

class SequenceRunner {
 public:
  SequenceRunner() = default;
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Runs the first step of `routine` now; it belongs to `owner` and carries `name`
  // (may be empty). Returns an empty id when it finished in its first step.
  SequenceId Start(Component& owner, std::string name, Coroutine routine);
  // Stops every sequence of `owner` started under `name`.
  void Stop(const Component& owner, std::string_view name);
  void Stop(SequenceId id);
  void StopAll(const Component& owner);
  // Frees at once the sequences of an owner that is being removed (never during a pass).
  void Purge(const Component& owner);

  // The per-frame pass: resumes sequences waiting for a frame, for game or real seconds, or
  // for a condition.
  void Resume();
  // The end-of-frame pass.
  void ResumeEndOfFrame();

  int count() const;
  int countOf(const Component& owner, std::string_view name = {}) const;

 private:
  bool Due(const SequenceState& s, bool endOfFrame) const;
  void ResumeOne(SequenceState& s);
  void Sweep();

  std::vector<std::unique_ptr<SequenceState>> sequences_;
  int walking_ = 0;
  long nextSerial_ = 0;
};

}  // namespace sky
