#pragma once
// Log: every line the game writes. Lines go to stderr and, when a log file is set, to that
// file prefixed by the frame number ("[frame] text"), so that a headless run can be read back.
//
// It is global because every part of the game writes lines, most of them far from anything
// that holds the engine. The app opens the file and sets the echo once at start-up; the engine
// sets the frame at the start of each frame. It lives for the whole process: a file stays open
// until CloseFile, and tests that silence the echo turn it back on in their tear-down.
#include <string>
#include <string_view>

namespace sky {

class Log {
 public:
  // Writes one line of the game's own text (no trailing newline needed).
  static void Info(std::string_view line);
  // Same as Info, marked as a warning on stderr; the log file holds the plain text.
  static void Warn(std::string_view line);

  // Sends every later line to this file as well (truncated on open). Empty path: none.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // A line could not be written to the file since it was opened (a full disk). The first
  // such line is told on stderr: "skyclimb: the log file "PATH" cannot be written (why)".
  static bool FileFailed();
  // The frame number written before each line; the engine sets it at the start of a frame,
  // and the headless runner before it feeds in that frame's scripted events.
  static void SetFrame(long frame);
  // When false, nothing is printed to stderr (tests keep their output clean).
  static void SetEcho(bool echo);
  // The last line written (tests read it to check a message).
  static const std::string& Last();
};

}  // namespace sky
