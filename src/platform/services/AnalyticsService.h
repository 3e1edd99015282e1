#pragma once
// AnalyticsService: custom analytics events with an optional parameter dictionary. Reached
// through Services::analytics().
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sky {

using AnalyticsValue = std::variant<int, double, std::string>;
// Parameters in the order given ({"age", 16}, {"time_elapsed", 3.5}).
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace sky
