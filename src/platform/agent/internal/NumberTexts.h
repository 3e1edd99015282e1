#pragma once
// NumberTexts: the agent line's numbers, printed as nlohmann::json prints a double.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace sky {

// The line rounds every number to thousandths (positions, boxes) or ten-thousandths (the
// game's facts): k / 1000 or k / 10000 for a whole k. Such a number prints as k's digits with
// the point put in and the trailing zeros dropped ("2.0" for 2, "-0.0" for minus zero); that
// is the JSON library's own text for every |k| up to 2^30 thousandths and 2^29 ten-thousandths
// (compared one by one: the first ten-thousandths where the library prints a longer text are
// past 6.5e8), and it costs a few multiplications where the library's search costs hundreds of
// instructions. Any other number goes through the library's printer. Each writes at most
// kMost characters.
class NumberTexts {
 public:
  static constexpr size_t kMost = 64;

  // `v` (finite) as the library prints it.
  static size_t Print(char* out, double v) {
    for (const Scale& s : kScales) {
      const double k = std::nearbyint(v * s.scale);
      const double back = k / s.scale;
      if (std::fabs(k) <= s.most && std::memcmp(&back, &v, sizeof v) == 0) return Fixed(out, k, s);
    }
    return size_t(nlohmann::detail::to_chars(out, out + kMost, v) - out);
  }
  // `v` rounded to `decimals` (3 or 4) places, as the library prints the rounded double: that
  // is round(v * 10^decimals) / 10^decimals, and 0 for a `v` that is not a number or infinite.
  static size_t Rounded(char* out, double v, int decimals) {
    const Scale& s = kScales[decimals == 3 ? 0 : 1];
    const double k = std::isfinite(v) ? std::round(v * s.scale) : 0.0;
    if (std::fabs(k) <= s.most) return Fixed(out, k, s);
    const double rounded = k / s.scale;
    if (!std::isfinite(rounded)) {  // past the largest double once scaled: JSON's null
      std::memcpy(out, "null", 4);
      return 4;
    }
    return size_t(nlohmann::detail::to_chars(out, out + kMost, rounded) - out);
  }

 private:
  struct Scale {
    double scale, most;
    std::uint64_t whole;
    int decimals;
  };
  static constexpr Scale kScales[2] = {{1000.0, 1073741824.0, 1000, 3}, {10000.0, 536870912.0, 10000, 4}};

  // The whole number `k` (|k| <= 2^30) divided by the scale, as fixed-point text.
  static size_t Fixed(char* out, double k, const Scale& s) {
    char* p = out;
    if (std::signbit(k)) *p++ = '-';
    const std::uint64_t n = std::uint64_t(std::fabs(k));
    std::uint64_t whole = n / s.whole, part = n % s.whole;
    char digits[12];
    int count = 0;
    do {
      digits[count++] = char('0' + whole % 10);
      whole /= 10;
    } while (whole);
    while (count) *p++ = digits[--count];
    *p++ = '.';
    char fraction[4];
    for (int i = s.decimals - 1; i >= 0; --i) {
      fraction[i] = char('0' + part % 10);
      part /= 10;
    }
    int keep = s.decimals;
    while (keep > 1 && fraction[keep - 1] == '0') --keep;
    std::memcpy(p, fraction, size_t(keep));
    return size_t(p + keep - out);
  }
};

}  // namespace sky
