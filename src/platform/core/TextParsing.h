#pragma once
// Small text helpers shared by the command line and the input script parsers.
#include <algorithm>
#include <charconv>
#include <cstddef>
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

// Length of the well-formed UTF-8 character at the start of `text` (1 to 4), or 0 when the
// bytes there are not one (a stray continuation byte, an overlong or truncated sequence).
inline std::size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) n = 2;
  else if (lead >= 0xe0 && lead <= 0xef) {
    n = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no UTF-16 surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    n = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < n || b(1) < low || b(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (b(i) < 0x80 || b(i) > 0xbf) return 0;
  return n;
}

// How much of a given text a message shows before it shortens it with "...": a piece of a
// line, and a path (which is only useful whole).
constexpr std::size_t kQuoteLimit = 60;
constexpr std::size_t kPathQuoteLimit = 4096;

// `text` in double quotes, for messages that show what was given. The result is always one
// short, printable line: a quote or backslash is escaped with a backslash, tabs, line ends
// and NUL as \t, \r, \n and \0, a byte-order mark as \ufeff, any other control byte or byte
// that is not UTF-8 as \xNN; a text longer than `limit` bytes is cut at a character
// boundary and ends in "...".
inline std::string Quote(std::string_view text, std::size_t limit = kQuoteLimit) {
  std::string quoted;
  quoted.reserve(std::min(text.size(), limit) + 8);
  quoted.push_back('"');
  std::size_t i = 0;
  while (i < text.size() && i < limit) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8CharLength(text.substr(i));
    if (n == 3 && text.substr(i, 3) == "\xEF\xBB\xBF") {  // an invisible byte-order mark
      quoted += "\\ufeff";
      i += 3;
      continue;
    }
    if (n > 1) {
      if (i + n > limit) break;
      quoted.append(text.substr(i, n));
      i += n;
      continue;
    }
    ++i;
    switch (c) {
      case '"': quoted += "\\\""; continue;
      case '\\': quoted += "\\\\"; continue;
      case '\t': quoted += "\\t"; continue;
      case '\r': quoted += "\\r"; continue;
      case '\n': quoted += "\\n"; continue;
      case '\0': quoted += "\\0"; continue;
      default: break;
    }
    if (n == 1 && c >= 0x20 && c != 0x7f) {
      quoted.push_back(char(c));
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted.push_back(kHex[c >> 4]);
      quoted.push_back(kHex[c & 15]);
    }
  }
  quoted.push_back('"');
  if (i < text.size()) quoted += "...";
  return quoted;
}

}  // namespace sky::text
