#pragma once
// DataFiles: the files the sandbox services keep in the app's data folder, one JSON object a
// line (plugin-calls.jsonl, analytics.jsonl). With no data folder nothing is written.
#include <string>

namespace sky {

class DataFiles {
 public:
  // Appends `line` and a newline to <dataDir>/<fileName>; false (and a log line) when it cannot.
  // An empty dataDir writes nothing and returns false.
  static bool AppendLine(const std::string& dataDir, const std::string& fileName, const std::string& line);
  // <dataDir>/<fileName> as one path.
  static std::string PathOf(const std::string& dataDir, const std::string& fileName);
};

}  // namespace sky
