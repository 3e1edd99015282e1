/*
 * Appends by opening and closing the file on each call, so no handle is kept between lines.
 */
#include "platform/services/DataFiles.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace sky {

std::string DataFiles::PathOf(const std::string& dataDir, const std::string& fileName) {
  return (std::filesystem::path(dataDir) / fileName).string();
}

bool DataFiles::AppendLine(const std::string& dataDir, const std::string& fileName, const std::string& line) {
  if (dataDir.empty()) return false;
  std::ofstream out(PathOf(dataDir, fileName), std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  // One test covers both a file that did not open and a write that failed.
  if (!out) {
    Log::Warn("could not append to " + PathOf(dataDir, fileName));
    return false;
  }
  return true;
}

}  // namespace sky
