// The agent mode's standard input: the bytes are read line by line as the runner reads them,
// and every line either gives the frame's events or one short line saying why not.
#include <sstream>

#include "FuzzSupport.h"
#include "platform/agent/Agent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(fuzz::Text(data, size))};
  std::string text;
  for (int line = 1; sky::Agent::ReadLine(in, text); ++line) {
    fuzz::Check(text.size() <= sky::Agent::kMaxLine + 1, "a line is kept to its limit");
    std::string error;
    const auto events = sky::Agent::ParseLine(text, line, line, error);
    if (!events) {
      fuzz::Check(error.rfind("agent input line " + std::to_string(line) + ": ", 0) == 0, "a refusal names its line");
      fuzz::Check(fuzz::OneShortLine(error), "a refusal is one short line");
      break;  // the runner stops at the first line it cannot read
    }
    for (const sky::ScriptedTouch& e : *events)
      fuzz::Check(e.frame == line && e.line == line, "events belong to their line's frame");
  }
  return 0;
}
