#pragma once
// SandboxAnalytics: the desktop's analytics service. Every custom event is appended to
// analytics.jsonl in the data folder, one JSON object a line:
//   {"event": "User Age", "params": {"age": 16}, "frame": 42}
// ("params" is {} for an event without parameters) and kept in memory for tests.
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace sky {

class SandboxAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kEventsFile = "analytics.jsonl";
  struct Sent {
    std::string name;
    AnalyticsParams params;
  };

  explicit SandboxAnalytics(const std::string& dataDir) : dataDir_(dataDir) {}
  void CustomEvent(const std::string& name, const AnalyticsParams& params) override;

  const std::vector<Sent>& sent() const { return sent_; }
  // How many events of that name were sent.
  int Count(const std::string& name) const;

 private:
  std::string dataDir_;
  std::vector<Sent> sent_;
};

}  // namespace sky
