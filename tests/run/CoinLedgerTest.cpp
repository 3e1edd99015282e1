// The coin ledger: opened on the total saved before the first move, then the sum of its entries.
#include "run/CoinLedger.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/app/Engine.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {

class CoinLedgerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoinLedger::Reset();
  }
  void TearDown() override {
    CoinLedger::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(CoinLedgerTest, OpensOnTheTotalSavedBeforeItsFirstEntryAndAddsEveryEntry) {
  Prefs::SetInt(PrefKeys::kCoins, 30);
  CoinLedger::Record(CoinLedger::Entry::Pickup, 1);  // booked before the total moves
  Prefs::SetInt(PrefKeys::kCoins, 31);
  CoinLedger::Record(CoinLedger::Entry::Pack, 500);
  CoinLedger::Record(CoinLedger::Entry::Revive, -20);
  CoinLedger::Record(CoinLedger::Entry::Pickup, 1);
  EXPECT_EQ(CoinLedger::Opening(), 30);
  EXPECT_EQ(CoinLedger::Total(CoinLedger::Entry::Pickup), 2);
  EXPECT_EQ(CoinLedger::Total(CoinLedger::Entry::Video), 0);
  EXPECT_EQ(CoinLedger::Expected(), 30 + 2 + 500 - 20);

  // Closed and opened again, it starts from the total of then with no entries.
  CoinLedger::Reset();
  Prefs::SetInt(PrefKeys::kCoins, 7);
  EXPECT_EQ(CoinLedger::Expected(), 7);
  EXPECT_EQ(CoinLedger::Total(CoinLedger::Entry::Pack), 0);
}

TEST_F(CoinLedgerTest, AnotherEngineOpensALedgerOfItsOwn) {
  // An in-app replay swaps the player's engine for one with the recording's saved state,
  // then hands back to a new engine on the player's save: none inherits another's entries.
  Prefs::SetInt(PrefKeys::kCoins, 100);
  CoinLedger::Record(CoinLedger::Entry::Pack, 1000);
  Prefs::SetInt(PrefKeys::kCoins, 1100);
  engine.reset();
  EngineConfig config;
  config.render = false;
  engine = std::make_unique<Engine>(config);  // in-memory settings: no coins saved
  EXPECT_EQ(CoinLedger::Expected(), 0);
  EXPECT_EQ(CoinLedger::Total(CoinLedger::Entry::Pack), 0);
  CoinLedger::Record(CoinLedger::Entry::Pickup, 1);
  EXPECT_EQ(CoinLedger::Expected(), 1) << "and it keeps its own entries while that engine lasts";
}

}  // namespace
