// The draw every filler makes: n = min(list length, difficulty + 1) actions, picked without
// putting them back, weighted by how often each stands in the list.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "stage/HazardDraw.h"

using namespace sky;

namespace {
// A list of actions named by letters; running one appends its letter to `ran`.
HazardDraw::MethodList Letters(const std::string& letters, std::string& ran) {
  HazardDraw::MethodList list;
  for (char c : letters) list.push_back([&ran, c] { ran += c; });
  return list;
}
}  // namespace

TEST(HazardDraw, RunsMinOfLengthAndDifficultyPlusOneWithoutPuttingBack) {
  struct Case {
    const char* list;
    int difficulty;
    int expected;
  };
  const Case cases[] = {{"ABCD", 0, 1}, {"ABCD", 2, 3}, {"ABCD", 3, 4}, {"ABCD", 9, 4},
                        {"AAA", 10, 3}, {"", 5, 0},     {"AB", -1, 0},
                        {"ABCDEFGH", 10000, 8}};  // the difficulty at floor 100000
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Random::Seed(seed);
      std::string ran;
      HazardDraw::MethodList working;
      const int n = HazardDraw::Run(Letters(c.list, ran), working, c.difficulty);
      EXPECT_EQ(n, c.expected) << c.list << " at difficulty " << c.difficulty;
      ASSERT_EQ(int(ran.size()), c.expected) << c.list << " at difficulty " << c.difficulty;
      // Every entry runs at most once: what ran is a sub-multiset of the list.
      std::string left = c.list;
      for (char r : ran) {
        const auto at = left.find(r);
        ASSERT_NE(at, std::string::npos) << "ran " << ran << " from " << c.list;
        left.erase(at, 1);
      }
      EXPECT_EQ(working.size(), left.size());
    }
  }
}

TEST(HazardDraw, RepeatedEntriesWeightTheOutcomes) {
  // One action from A, A, A, B: A three times in four. Two from it: B in half the draws.
  int firstIsA = 0, pairHasB = 0;
  constexpr int kDraws = 4000;
  Random::Seed(7);
  for (int i = 0; i < kDraws; ++i) {
    std::string one, two;
    HazardDraw::MethodList working;
    HazardDraw::Run(Letters("AAAB", one), working, 0);
    HazardDraw::Run(Letters("AAAB", two), working, 1);
    firstIsA += one == "A";
    pairHasB += two.find('B') != std::string::npos;
  }
  EXPECT_NEAR(double(firstIsA) / kDraws, 0.75, 0.03);
  EXPECT_NEAR(double(pairHasB) / kDraws, 0.5, 0.03);
}

TEST(HazardDraw, TellsTheCountBeforeEachActionAndPicksFromPools) {
  std::string ran, told;
  HazardDraw::MethodList working;
  HazardDraw::Run(Letters("XYZ", ran), working, 1, [&](int n) { told += std::to_string(n) + std::to_string(ran.size()); });
  EXPECT_EQ(told, "2021");  // n = 2 told before the first and before the second action

  Log::SetEcho(false);  // the empty pools log their scene error
  EXPECT_EQ(HazardDraw::Pick({}, "npcHazards"), nullptr);
  EXPECT_EQ(HazardDraw::First({}, "airHazards"), nullptr);
  const std::vector<Template> pool = {Template("a", [](GameObject&) {}), Template("b", [](GameObject&) {})};
  EXPECT_EQ(HazardDraw::First(pool, "airHazards"), &pool[0]);
  bool seen[2] = {};
  for (int i = 0; i < 50; ++i) seen[HazardDraw::Pick(pool, "pool") - pool.data()] = true;
  EXPECT_TRUE(seen[0] && seen[1]);
  Log::SetEcho(true);
}
