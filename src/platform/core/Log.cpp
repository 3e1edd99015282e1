/*
 * Passes each line through one function to stderr and an optional file, with the file, frame
 * number, echo switch and last line held in one shared state.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>

namespace sky {
namespace {
struct LogState {
  std::ofstream file;
  long frame = 0;
  bool echo = true;
  std::string last;
};
LogState& State() {
  static LogState state;
  return state;
}
void Write(std::string_view tag, std::string_view line) {
  LogState& s = State();
  // Stored without the tag and whatever the outputs do, so Last works with echo off and no file
  // open.
  s.last.assign(line);
  if (s.echo) std::fprintf(stderr, "%.*s%.*s\n", int(tag.size()), tag.data(), int(line.size()), line.data());
  if (s.file.is_open()) {
    s.file << '[' << s.frame << "] " << line << '\n';
    s.file.flush();
  }
}
}  // namespace

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warn(std::string_view line) { Write("warning: ", line); }

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}
void Log::CloseFile() { State().file.close(); }
void Log::SetFrame(long frame) { State().frame = frame; }
void Log::SetEcho(bool echo) { State().echo = echo; }
const std::string& Log::Last() { return State().last; }

}  // namespace sky
