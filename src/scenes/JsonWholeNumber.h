#pragma once
// JsonWholeNumber: an int from a data file, refused (as a std::runtime_error naming `what`)
// unless the JSON value is a whole number that fits ("120" and "120.0" both do). nlohmann's
// own get<int>() takes 2.5 as 2 without a word, and 1e10 is undefined behaviour there.
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace kit {

inline int JsonWholeNumber(const nlohmann::json& value, const std::string& what) {
  bool fits = false;
  if (value.is_number_unsigned()) fits = value.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
  else if (value.is_number_integer()) fits = value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
  else if (value.is_number_float()) {
    const double v = value.get<double>();
    fits = std::isfinite(v) && std::trunc(v) == v && v >= INT_MIN && v <= INT_MAX;
  }
  if (!fits)
    throw std::runtime_error(what + " must be a whole number from " + std::to_string(INT_MIN) + " to " +
                             std::to_string(INT_MAX) + ", got " +
                             (value.is_number() ? value.dump() : std::string(value.type_name())));
  return value.is_number_float() ? int(value.get<double>()) : int(value.get<std::int64_t>());
}

}  // namespace kit
