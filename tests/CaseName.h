#pragma once
// Test names for the cases of parameterised tests, made from what gtest prints for a case (the
// case type's PrintTo) in camel case: a case printed "walking on the ground" runs as
// .../WalkingOnTheGround.
//
//   void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
//   INSTANTIATE_TEST_SUITE_P(Moves, EnemyTest, ::testing::ValuesIn(kCases), CaseName());
#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name;
    bool wordStart = true;
    for (const char ch : ::testing::PrintToString(info.param)) {
      const auto c = static_cast<unsigned char>(ch);
      if (!std::isalnum(c)) {
        wordStart = true;
        continue;
      }
      name += wordStart ? char(std::toupper(c)) : ch;
      wordStart = false;
    }
    return name;
  }
};

// A case that is one switch, named by what it means: {"in water", true}, {"in the air", false}.
struct NamedFlag {
  const char* name;
  bool on;
};
inline void PrintTo(const NamedFlag& flag, std::ostream* os) { *os << flag.name; }
