#pragma once
// ScriptFeeder: plays scripted touches into the input queue at their frames: those of an
// `--input` script (InputScript), or the events of one frame given alone (an agent's line). A
// tap lifts at the next frame; "click NAME" presses the centre of the UI control of that name
// and lifts at the next frame (a log line when there is none on screen); "kill" goes to every
// live behaviour, after `onKill` (the session's recording notes it); "back" presses the back key.
#include <functional>
#include <map>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/math/Vec2.h"

namespace sky {

class Engine;

class ScriptFeeder {
 public:
  // `script` may be nullptr (events given frame by frame only).
  ScriptFeeder(const InputScript* script, std::function<void()> onKill);
  // Feeds the lifts due at `frame` and the script's events of `frame`.
  void Feed(Engine& engine, long frame);
  // Feed, then `events` as if the script had them at `frame`.
  void FeedFrame(Engine& engine, const std::vector<ScriptedTouch>& events, long frame);

 private:
  struct Lift {
    int finger;
    Vec2 at;
  };
  void Play(Engine& engine, const std::vector<ScriptedTouch>& events, long frame);
  void Click(Engine& engine, const ScriptedTouch& e, long frame);
  void Kill(Engine& engine);

  const InputScript* script_;
  std::function<void()> onKill_;
  std::multimap<long, Lift> pendingLifts_;
};

}  // namespace sky
