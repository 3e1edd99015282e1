#include "platform/input/internal/InputControl.h"

#include <algorithm>
#include <deque>

namespace sky {
namespace {
struct Finger {
  int id = 0;
  Vec2 position;
  Vec2 lastFramePosition;
  TouchPhase phase = TouchPhase::Began;
  bool captured = false;   // belongs to the UI
  bool bypassUi = false;
  long order = 0;          // when it went down
};
struct InputState {
  std::deque<InputControl::RawEvent> queue;
  std::vector<Finger> fingers;
  std::vector<Touch> touches;  // this frame's gameplay touches
  TouchCapture* capture = nullptr;
  std::function<void(const InputControl::RawEvent&)> observer;
  long downCount = 0;
};
InputState& S() {
  static InputState s;
  return s;
}
Finger* FindFinger(int id) {
  for (Finger& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}
}  // namespace

const std::vector<Touch>& InputControl::touches() { return S().touches; }

void InputControl::Push(RawEvent e) {
  if (S().observer) S().observer(e);
  S().queue.push_back(e);
}

void InputControl::SetObserver(std::function<void(const RawEvent&)> observer) { S().observer = std::move(observer); }

void InputControl::PushTap(Vec2 screen, int fingerId, bool bypassUi) {
  Push({RawKind::Down, fingerId, screen, bypassUi});
  Push({RawKind::Up, fingerId, screen, bypassUi});
}

void InputControl::PushSwipe(Vec2 screen, float dx, int fingerId) {
  Push({RawKind::Down, fingerId, screen, true});
  Push({RawKind::Move, fingerId, {screen.x + dx, screen.y}, true});
  Push({RawKind::Up, fingerId, {screen.x + dx, screen.y}, true});
}

void InputControl::BeginFrame() {
  InputState& s = S();
  // Fingers that ended last frame are gone now.
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(),
                                 [](const Finger& f) {
                                   return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
                                 }),
                  s.fingers.end());
  std::vector<int> changed;  // fingers that already have this frame's phase
  for (Finger& f : s.fingers) {
    f.lastFramePosition = f.position;
    f.phase = TouchPhase::Stationary;
  }
  auto done = [&](int id) { return std::find(changed.begin(), changed.end(), id) != changed.end(); };

  // Take events in order; an event for a finger that already changed phase in this frame
  // waits for the next frame, and so does everything queued after it.
  while (!s.queue.empty()) {
    RawEvent e = s.queue.front();
    Finger* f = FindFinger(e.fingerId);
    if (e.kind == RawKind::Down) {
      if (f || done(e.fingerId)) {
        if (f && !done(e.fingerId)) { s.queue.pop_front(); continue; }  // already down: ignore
        break;
      }
      Finger nf;
      nf.id = e.fingerId;
      nf.position = nf.lastFramePosition = e.position;
      nf.phase = TouchPhase::Began;
      nf.bypassUi = e.bypassUi;
      nf.order = ++s.downCount;
      nf.captured = !e.bypassUi && s.capture && s.capture->TouchBegan(e.fingerId, e.position);
      s.fingers.push_back(nf);
      changed.push_back(e.fingerId);
      s.queue.pop_front();
      continue;
    }
    if (!f) {  // a move or lift of a finger that is not down
      s.queue.pop_front();
      continue;
    }
    if (e.kind == RawKind::Move) {
      if (f->phase == TouchPhase::Began) break;  // a new touch shows Began for a whole frame
      f->position = e.position;
      f->phase = TouchPhase::Moved;
      if (f->captured && s.capture) s.capture->TouchMoved(f->id, e.position);
      if (!done(f->id)) changed.push_back(f->id);
      s.queue.pop_front();
      continue;
    }
    // Up or Cancel: wait a frame if this finger already began or moved in this one.
    if (done(f->id)) break;
    f->position = e.position;
    f->phase = e.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    if (f->captured && s.capture) s.capture->TouchEnded(f->id, e.position, e.kind == RawKind::Cancel);
    changed.push_back(f->id);
    s.queue.pop_front();
  }

  std::vector<Finger*> order;
  for (Finger& f : s.fingers)
    if (!f.captured) order.push_back(&f);
  std::sort(order.begin(), order.end(), [](Finger* a, Finger* b) { return a->order < b->order; });
  s.touches.clear();
  for (Finger* f : order) s.touches.push_back({f->id, f->position, f->position - f->lastFramePosition, f->phase});
}

void InputControl::SetCapture(TouchCapture* capture) { S().capture = capture; }

void InputControl::Reset() {
  TouchCapture* keep = S().capture;
  auto observer = std::move(S().observer);
  S() = InputState{};
  S().capture = keep;
  S().observer = std::move(observer);
}

}  // namespace sky
