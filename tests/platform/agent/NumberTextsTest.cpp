// The agent line's numbers: printed from their rounded whole number, they must be the very
// text the JSON library writes for the rounded double, on both sides of where the short way
// stops and for what is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/agent/internal/NumberTexts.h"

using sky::NumberTexts;

namespace {

// What the line wrote before it printed numbers itself: the library's text of the double
// rounded to `decimals` places (0 for what is not a number), "null" for an infinite one.
std::string LibraryText(double v, int decimals) {
  const double scale = decimals == 3 ? 1000.0 : 10000.0;
  const double rounded = std::isfinite(v) ? std::round(v * scale) / scale : 0.0;
  return nlohmann::json(rounded).dump();
}

std::string Rounded(double v, int decimals) {
  char out[NumberTexts::kMost];
  const size_t n = decimals == 3 ? NumberTexts::Rounded<3>(out, v) : NumberTexts::Rounded<4>(out, v);
  return {out, n};
}

std::string Printed(double v) {
  char out[NumberTexts::kMost];
  return {out, NumberTexts::Print(out, v)};
}

TEST(AgentNumbersTest, RoundedNumbersReadAsTheLibraryWritesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[] = {
      0.0, -0.0, -0.0004, 0.0004, 0.0005, -0.0005, 0.00005, -0.00005, 2.0, -2.0, 1.0 / 3.0, -2.0 / 3.0,
      0.1 + 0.2, 29.9995, -14.4155, 1e-7, 123.45678, 53687.0911, 53687.0913, -53687.0913,
      65536.0553, 107373.7428, 1073741.823, 1073741.8245, -1073741.8245, 5e6 + 0.0625, 1e15 + 0.5,
      1e300, 1e306, -1e306, std::nan(""), inf, -inf,
      std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
  for (const double v : cases)
    for (const int decimals : {3, 4}) EXPECT_EQ(Rounded(v, decimals), LibraryText(v, decimals)) << v << " to " << decimals;
}

// Every magnitude from a ten-thousandth to past where the short way stops, each side of zero.
TEST(AgentNumbersTest, ASweepOfMagnitudesReadsAsTheLibraryWritesThem) {
  std::uint64_t state = 12345;
  const auto next = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) / double(1ull << 53);
  };
  for (int i = 0; i < 200000; ++i) {
    const double v = (next() < 0.5 ? -1 : 1) * std::pow(10.0, -5 + 12 * next());
    const int decimals = i % 2 ? 3 : 4;
    ASSERT_EQ(Rounded(v, decimals), LibraryText(v, decimals)) << v << " to " << decimals;
    // A number printed as it stands: a rounded one by the short way, any other by the library.
    const double scale = decimals == 3 ? 1000.0 : 10000.0;
    for (const double w : {v, std::round(v * scale) / scale})
      ASSERT_EQ(Printed(w), nlohmann::json(w).dump()) << w;
  }
  for (const double w : {0.0, -0.0, 1e-300, 1e21, -1e21, 1.0 / 3.0}) EXPECT_EQ(Printed(w), nlohmann::json(w).dump()) << w;
}

}  // namespace
