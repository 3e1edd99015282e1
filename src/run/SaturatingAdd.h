#pragma once
// SaturatingAdd: the sum of a counter that grows with play and a change, held at the ends of
// the int range instead of wrapping (a coin total of 2147483647 stays there with one coin
// more; a saved key is a 32-bit int).
#include <climits>
#include <cstdint>

inline int SaturatingAdd(int total, int64_t change) {
  const int64_t sum = int64_t(total) + change;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}
