#pragma once
// InputControl: the engine's side of Input. The window, the keyboard's stand-ins and input
// scripts queue raw finger events here; the frame loop turns them into the frame's touches
// (see Input.h for the rules); the UI takes the touches that begin on its controls. Engine
// only (and tests that play touches): game code reads touches through Input.
//
// The queue, the fingers and the observer are one static state (see Input.h for why); the
// engine calls Reset on creation and tear-down, so no engine sees another's fingers.
#include <functional>
#include <vector>

#include "platform/input/Touch.h"

namespace sky {

class InputControl {
 public:
  enum class RawKind { Down, Move, Up, Cancel };
  struct RawEvent {
    RawKind kind;
    int fingerId;
    Vec2 position;
    bool bypassUi = false;  // keyboard stand-ins never press UI controls
  };
  // Queues one raw finger event (taken into account from the next BeginFrame).
  static void Push(RawEvent e);
  // A tap (down, then up) at `screen`.
  static void PushTap(Vec2 screen, int fingerId, bool bypassUi);
  // A horizontal swipe of `dx` pixels starting at `screen`.
  static void PushSwipe(Vec2 screen, float dx, int fingerId);
  // Builds this frame's touches from the queue.
  static void BeginFrame();
  // Who takes touches that begin on a control (the UI), or nullptr.
  static void SetCapture(TouchCapture* capture);
  // Forgets every finger and queued event (scene tear-down, tests).
  static void Reset();
  // Hears every raw event as it is queued (a session's recording); nullptr: nobody.
  static void SetObserver(std::function<void(const RawEvent&)> observer);

  // This frame's gameplay touches, as Input reports them.
  static const std::vector<Touch>& touches();
};

}  // namespace sky
