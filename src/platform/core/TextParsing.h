#pragma once
// Small text helpers shared by the command line and the input script parsers.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace sky::text {

// Whole-string parse: "12abc", " 12", "+12" and out-of-range values are all refused.
template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// `text` in double quotes, for messages that show what was given.
inline std::string Quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

}  // namespace sky::text
