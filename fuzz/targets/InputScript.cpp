// The `--input` script parser: any bytes either give a script whose frames never go down and
// whose events come back at their frames, or one short line saying why they were refused.
#include "platform/input/InputScript.h"

#include "FuzzSupport.h"

using sky::InputScript;
using Kind = sky::ScriptedTouch::Kind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InputScript::Outcome outcome = InputScript::Parse(fuzz::Text(data, size), "fuzz.txt");
  if (!outcome.script) {
    fuzz::Check(outcome.error.rfind("fuzz.txt:", 0) == 0, "a refusal names the file");
    fuzz::Check(fuzz::OneShortLine(outcome.error), "a refusal is one short line");
    return 0;
  }
  const auto& events = outcome.script->events();
  for (std::size_t i = 0; i < events.size() && i < 64; ++i) {
    const sky::ScriptedTouch& e = events[i];
    fuzz::Check(e.frame >= 0 && (i == 0 || events[i - 1].frame <= e.frame), "frames never go down");
    fuzz::Check(e.kind != Kind::Click || !e.control.empty(), "a click names a control");
    if (e.kind != Kind::Click && e.kind != Kind::Kill)
      fuzz::Check(e.x >= 0 && e.x <= InputScript::kScreenWidth && e.y >= 0 && e.y <= InputScript::kScreenHeight,
                  "a touch is on the screen");
    for (long frame : {e.frame, e.frame + 1}) {
      bool seen = false;
      for (const sky::ScriptedTouch& due : outcome.script->EventsAt(frame)) {
        fuzz::Check(due.frame == frame && due.kind != Kind::Tap, "events come back at their frame, taps split");
        seen = seen || due.line == e.line;
      }
      if (frame == e.frame) fuzz::Check(seen, "every event comes back at its frame");
    }
  }
  return 0;
}
