#pragma once
// NumberTexts: the agent line's numbers, printed as nlohmann::json prints a double.
#include <charconv>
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
    if (const double k = std::nearbyint(v * 1000.0); Is(k / 1000.0, v) && std::fabs(k) <= kMost3) return Fixed<3>(out, k);
    if (const double k = std::nearbyint(v * 10000.0); Is(k / 10000.0, v) && std::fabs(k) <= kMost4) return Fixed<4>(out, k);
    return size_t(nlohmann::detail::to_chars(out, out + kMost, v) - out);
  }
  // `v` rounded to `Decimals` (3 or 4) places, as the library prints the rounded double: that
  // is round(v * 10^Decimals) / 10^Decimals, and 0 for a `v` that is not a number or infinite.
  template <int Decimals>
  static size_t Rounded(char* out, double v) {
    constexpr double scale = Decimals == 3 ? 1000.0 : 10000.0;
    constexpr double most = Decimals == 3 ? kMost3 : kMost4;
    const double scaled = std::isfinite(v) ? v * scale : 0.0;
    if (std::fabs(scaled) < most) return Fixed<Decimals>(out, RoundSmall(scaled));
    const double k = std::round(scaled);
    if (std::fabs(k) <= most) return Fixed<Decimals>(out, k);
    const double rounded = k / scale;
    if (!std::isfinite(rounded)) {  // past the largest double once scaled: JSON's null
      std::memcpy(out, "null", 4);
      return 4;
    }
    return size_t(nlohmann::detail::to_chars(out, out + kMost, rounded) - out);
  }

 private:
  static constexpr double kMost3 = 1073741824.0;  // 2^30
  static constexpr double kMost4 = 536870912.0;   // 2^29

  static bool Is(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  // std::round for |x| < 2^31 (half away from zero, the sign kept on a zero), without the call.
  static double RoundSmall(double x) {
    long whole = long(x);  // towards zero
    const double part = x - double(whole);  // exact
    if (part >= 0.5) ++whole;
    else if (part <= -0.5) --whole;
    return whole == 0 ? std::copysign(0.0, x) : double(whole);
  }
  // The whole number `k` (|k| <= 2^30) divided by 10^Decimals, as fixed-point text.
  template <int Decimals>
  static size_t Fixed(char* out, double k) {
    constexpr std::uint32_t scale = Decimals == 3 ? 1000 : 10000;
    char* p = out;
    if (std::signbit(k)) *p++ = '-';
    const auto n = std::uint32_t(std::fabs(k));
    p = std::to_chars(p, p + 12, n / scale).ptr;
    *p++ = '.';
    char fraction[Decimals];
    for (std::uint32_t i = Decimals, part = n % scale; i-- > 0; part /= 10) fraction[i] = char('0' + part % 10);
    std::memcpy(p, fraction, Decimals);  // all of them, then only up to the last that is not 0
    int keep = Decimals;
    while (keep > 1 && fraction[keep - 1] == '0') --keep;
    return size_t(p + keep - out);
  }
};

}  // namespace sky
