/*
 * Sends log lines to stderr and an optional file. Info and Warn both go through Write, which
 * remembers the line, echoes it if allowed, then writes it to the file with the current frame
 * number. All of them share one LogState, created on first use, so the frame and echo settings
 * affect the lines that follow.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sky {
namespace {
struct LogState {
  std::FILE* file = nullptr;
  std::string path;
  bool failed = false;  // a line could not be written to the file (told once on stderr)
  long frame = 0;
  bool echo = true;
  std::string last;
};
LogState& State() {
  static LogState state;
  return state;
}
// The first line the file refuses (a full disk) is told on stderr, whatever the echo.
void TellFileFailed(LogState& s, int error) {
  if (s.failed) return;
  s.failed = true;
  std::fprintf(stderr, "skyclimb: the log file \"%s\" cannot be written (%s)\n", s.path.c_str(),
               std::strerror(error));
}
void Write(std::string_view tag, std::string_view line) {
  LogState& s = State();
  s.last.assign(line);
  if (s.echo) std::fprintf(stderr, "%.*s%.*s\n", int(tag.size()), tag.data(), int(line.size()), line.data());
  if (s.file) {
    // Flushing every line brings a write error out at once instead of leaving it hidden in the
    // stream's buffer.
    const bool ok = std::fprintf(s.file, "[%ld] %.*s\n", s.frame, int(line.size()), line.data()) >= 0 &&
                    std::fflush(s.file) == 0;
    if (!ok) TellFileFailed(s, errno);
  }
}
}  // namespace

void Log::Info(std::string_view line) { Write("", line); }
void Log::Warn(std::string_view line) { Write("warning: ", line); }

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  CloseFile();
  // Reset only after CloseFile, since closing the previous file may itself set the flag.
  s.failed = false;
  if (path.empty()) return true;
  s.path = path;
  s.file = std::fopen(path.c_str(), "w");
  return s.file != nullptr;
}
void Log::CloseFile() {
  LogState& s = State();
  if (!s.file) return;
  // Closing can still fail, so its result is checked too.
  if (std::fclose(s.file) != 0) TellFileFailed(s, errno);
  s.file = nullptr;
}
bool Log::FileFailed() { return State().failed; }
void Log::SetFrame(long frame) { State().frame = frame; }
void Log::SetEcho(bool echo) { State().echo = echo; }
const std::string& Log::Last() { return State().last; }

}  // namespace sky
