#pragma once
// DamagedFile: what becomes of a settings file SQLite reports as damaged. It is kept for a
// bug report under a new name, never deleted.
#include <filesystem>
#include <string>

namespace sky {

class DamagedFile {
 public:
  // Renames `file` to <name>.corrupt-<local time> (with -2, -3, ... when taken) and takes its
  // -wal and -journal along: a fresh file next to an old journal would replay the old pages
  // into it. The -shm index is removed. Returns the new file name, or an empty string with
  // `error` set when the file cannot be renamed.
  static std::string MoveAside(const std::filesystem::path& file, std::string& error);
};

}  // namespace sky
