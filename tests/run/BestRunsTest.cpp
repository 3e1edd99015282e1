// The best runs kept for the leaderboard: best first, a run counted once, five kept, and a
// save from before the list existed read as none with its own keys left alone.
#include "run/BestRuns.h"

#include <gtest/gtest.h>

#include <regex>

#include "EngineFixture.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {

using Entry = BestRuns::Run;

std::vector<int> Scores() {
  std::vector<int> out;
  for (const Entry& r : BestRuns::Load()) out.push_back(r.score);
  return out;
}

class BestRunsTest : public EngineTest {};

TEST_F(BestRunsTest, KeepsTheFiveBestBestFirstWithTiesInTheOrderTheyCame) {
  const struct {
    int score;
    std::vector<int> after;
  } steps[] = {
      {0, {}},  // a run without a point is no record
      {30, {30}},
      {90, {90, 30}},
      {30, {90, 30, 30}},
      {10, {90, 30, 30, 10}},
      {2147483647, {2147483647, 90, 30, 30, 10}},
      {5, {2147483647, 90, 30, 30, 10}},  // below all five: not kept
      {40, {2147483647, 90, 40, 30, 30}},
  };
  int n = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.score);
    BestRuns::Record({s.score, "2027-01-0" + std::to_string(++n % 10), "knight"});
    EXPECT_EQ(Scores(), s.after);
  }
  // Of two 30s the earlier one stays ahead.
  EXPECT_EQ(BestRuns::Load()[3].date, "2027-01-02");
}

TEST_F(BestRunsTest, ARevivedRunThatDiesAgainReplacesItsOwnEntry) {
  BestRuns::Record({50, "2027-01-04", "ninja"});
  const Entry first{20, "2027-01-05", "viking"};
  BestRuns::Record(first);
  BestRuns::Record({80, "2027-01-05", "viking"}, first);
  const std::vector<Entry> runs = BestRuns::Load();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (Entry{80, "2027-01-05", "viking"}));
  EXPECT_EQ(runs[1], (Entry{50, "2027-01-04", "ninja"}));
}

TEST_F(BestRunsTest, AnOlderSaveHasNoneAndKeepsItsOwnKeys) {
  Prefs::SetInt(PrefKeys::kHighscore, 120);
  Prefs::SetInt(PrefKeys::kCoins, 33);
  EXPECT_TRUE(BestRuns::Load().empty());
  BestRuns::Record({7, "2027-01-05", "knight"});
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kHighscore, 0), 120);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 33);
  EXPECT_EQ(Prefs::GetInt("bestRun0Score", 0), 7);
  EXPECT_TRUE(std::regex_match(BestRuns::Today(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
}

}  // namespace
