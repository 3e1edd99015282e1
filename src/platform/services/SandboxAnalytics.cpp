/*
 * Writes each custom event to the log file before adding it to the in-memory list that Count
 * scans, so both keep the order of sending.
 */
#include "platform/services/SandboxAnalytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/services/DataFiles.h"

namespace sky {

void SandboxAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  // Visiting the variant stores each value under its own type, so a number is written as a JSON
  // number.
  for (const auto& [key, value] : params) std::visit([&, &key = key](const auto& v) { p[key] = v; }, value);
  nlohmann::ordered_json line = {{"event", name}, {"params", p}, {"frame", Time::frameCount()}};
  DataFiles::AppendLine(dataDir_, kEventsFile, line.dump());
  sent_.push_back({name, params});
}

int SandboxAnalytics::Count(const std::string& name) const {
  return int(std::count_if(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.name == name; }));
}

}  // namespace sky
