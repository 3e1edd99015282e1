#pragma once
// A path under the system's temporary folder that is this test process's own: two checkouts
// or two CI jobs running the tests side by side never clear or fill each other's folders.
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path OwnTempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}
