#pragma once
// What every fuzz target shares: a quiet log, a scratch folder of the process's own, and a
// check that stops the run loudly (libFuzzer and the standalone driver both report an abort
// with the input that caused it).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// The input as text (any bytes, NULs included).
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Silences the game's log: a target logs a line for nearly every input it refuses.
void Quiet();

// A folder for this process only, made on the first call (under $TMPDIR, else /tmp), and
// removed with everything in it when the process exits.
const std::string& ScratchDir();

// Empties `folder` (keeps the folder itself).
void EmptyFolder(const std::string& folder);

// Aborts with `what` when `ok` is false: a broken promise of the code under test.
inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// True when `message` is one line of reasonable length: what every refusal promises.
inline bool OneShortLine(std::string_view message, std::size_t limit = 1024) {
  return message.size() <= limit && message.find('\n') == std::string_view::npos &&
         message.find('\r') == std::string_view::npos;
}

}  // namespace fuzz
