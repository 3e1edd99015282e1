#pragma once
// Fixed: a number with a fixed count of decimals, for the loops' log lines and the page's
// figures ("59.98").
#include <cstdio>
#include <string>

namespace sky {

inline std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace sky
