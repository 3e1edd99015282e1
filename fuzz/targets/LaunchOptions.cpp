// The command line: the bytes, cut at each NUL, are the arguments after the program name.
// Every argv either parses or gives one short error line and the usage exit code.
// (CheckPaths is left out: it creates the capture folders it is given.)
#include "platform/launch/LaunchOptions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::vector<std::string> args = {"skyclimb"};
  for (std::size_t start = 0; start <= text.size() && args.size() < 64;) {
    const std::size_t end = std::min(text.find('\0', start), text.size());
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  const sky::LaunchParseResult result = sky::LaunchOptions::Parse(int(args.size()), argv.data());
  if (!result.options) {
    fuzz::Check(result.exitCode == sky::LaunchOptions::kUsageExitCode, "a bad command line exits 2");
    fuzz::Check(!result.error.empty() && fuzz::OneShortLine(result.error, 8192), "a bad command line is one line");
    return 0;
  }
  fuzz::Check(result.exitCode == 0 && result.error.empty(), "a good command line carries no error");
  const sky::LaunchOptions& o = *result.options;
  if (o.help || o.version) return 0;
  fuzz::Check(!o.frames || *o.frames >= 1, "a run lasts at least a frame");
  fuzz::Check(o.startFloor >= 0 && o.startFloor <= sky::LaunchOptions::kMaxStartFloor, "the start floor is in range");
  for (const auto* captures : {&o.screenshots, &o.dumps}) {
    fuzz::Check(std::is_sorted(captures->begin(), captures->end(),
                               [](const auto& a, const auto& b) { return a.frame < b.frame; }),
                "captures come sorted by frame");
    for (const sky::FrameCapture& c : *captures) fuzz::Check(c.frame >= 1 && !c.path.empty(), "a capture has a frame and a path");
  }
  (void)o.ResolvedSeed(7);
  return 0;
}
