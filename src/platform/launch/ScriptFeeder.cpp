/*
 * Turns scripted events into raw input, key presses and messages at the frame they belong to. Feed
 * sends the lifts that have come due and then the script's own events, and FeedFrame does the same
 * before adding events given from outside. Both end in Play, which handles one event at a time in
 * the order given. Taps from FeedFrame and clicks leave their lift in pendingLifts_, so frames
 * must be fed in rising order for fingers to come up again.
 */
#include "platform/launch/ScriptFeeder.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextParsing.h"
#include "platform/input/internal/InputControl.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace sky {
namespace {
constexpr int kClickFinger = 0;
}  // namespace

// The script is not owned and must outlive the feeder.
ScriptFeeder::ScriptFeeder(const InputScript* script, std::function<void()> onKill)
    : script_(script), onKill_(std::move(onKill)) {}

void ScriptFeeder::Feed(Engine& engine, long frame) {
  // Lifts go out before this frame's events, so a finger that tapped at frame 10 is up at 11
  // before a new press of it at 11.
  for (auto it = pendingLifts_.begin(); it != pendingLifts_.end();) {
    // `<=` rather than `==`: a lift due at 11 still goes out at 12 if 11 was never fed.
    if (it->first <= frame) {
      InputControl::Push({InputControl::RawKind::Up, it->second.finger, it->second.at});
      it = pendingLifts_.erase(it);
    } else {
      ++it;
    }
  }
  if (script_) Play(engine, script_->EventsAt(frame), frame);
}

void ScriptFeeder::FeedFrame(Engine& engine, const std::vector<ScriptedTouch>& events, long frame) {
  Feed(engine, frame);
  // Play sends only the press of a tap, so the lift is queued here. Feed has already run for this
  // frame, which leaves it for the next one.
  for (const ScriptedTouch& e : events)
    if (e.kind == ScriptedTouch::Kind::Tap) pendingLifts_.emplace(frame + 1, Lift{e.finger, {e.x, e.y}});
  Play(engine, events, frame);
}

void ScriptFeeder::Play(Engine& engine, const std::vector<ScriptedTouch>& events, long frame) {
  for (const ScriptedTouch& e : events) {
    Vec2 at{e.x, e.y};
    switch (e.kind) {
      case ScriptedTouch::Kind::Began:
      case ScriptedTouch::Kind::Tap: InputControl::Push({InputControl::RawKind::Down, e.finger, at}); break;
      case ScriptedTouch::Kind::Moved: InputControl::Push({InputControl::RawKind::Move, e.finger, at}); break;
      case ScriptedTouch::Kind::Ended: InputControl::Push({InputControl::RawKind::Up, e.finger, at}); break;
      case ScriptedTouch::Kind::Cancelled: InputControl::Push({InputControl::RawKind::Cancel, e.finger, at}); break;
      case ScriptedTouch::Kind::Click: Click(engine, e, frame); break;
      case ScriptedTouch::Kind::Kill: Kill(engine); break;
      case ScriptedTouch::Kind::Back: KeyboardControl::Press(KeyCode::Back); break;
    }
  }
}

void ScriptFeeder::Click(Engine& engine, const ScriptedTouch& e, long frame) {
  GameObject* target = engine.scene().Find(e.control);
  // Stays empty when the name is not found, when the object is no UI object, or when it has no
  // centre on screen. All three end in the same warning, with nothing pressed and no lift queued.
  std::optional<Vec2> centre;
  // Only UI objects have a place on the screen to tap: the player or the camera do not.
  const bool control = target && (target->GetComponent<RectTransform>() || target->GetComponent<UIElement>() ||
                                  target->GetComponent<Button>());
  if (control) centre = engine.ui().ScreenCenterOf(*target);
  if (!centre) {
    Log::Warn("input line " + std::to_string(e.line) + ": no UI control named " + text::Quote(e.control) +
              " to click at frame " + std::to_string(frame));
    return;
  }
  InputControl::Push({InputControl::RawKind::Down, kClickFinger, *centre});
  pendingLifts_.emplace(frame + 1, Lift{kClickFinger, *centre});
}

// The "kill" message to every live behaviour: the player answers it by dying.
void ScriptFeeder::Kill(Engine& engine) {
  // Told before the message goes out, so the kill is noted before any behaviour reacts. An empty
  // function is skipped because calling one throws.
  if (onKill_) onKill_();
  // The reply is ignored on purpose, so one behaviour answering does not stop the others from
  // being told.
  engine.scene().ForEachLive([](Component& c) { (void)c.ReceiveMessage("kill"); });
}

}  // namespace sky
