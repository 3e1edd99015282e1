/*
 * Keeps static totals per entry beside the opening coin balance. Every public call except Reset
 * goes through OpenOnce, so the first one under an engine reads the saved balance and clears the
 * totals.
 */
#include "run/CoinLedger.h"

#include "platform/app/Engine.h"
#include "platform/core/StateWriter.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

namespace {
// The order must match Entry, whose values index totals_.
constexpr const char* kNames[CoinLedger::kEntries] = {"pickups", "videos", "packs", "revives", "characters"};
}

void CoinLedger::OpenOnce() {
  const uint64_t engine = sky::Engine::current() ? sky::Engine::current()->serial() : 0;
  if (open_ && engine_ == engine) return;
  open_ = true;
  engine_ = engine;
  opening_ = sky::Prefs::GetInt(PrefKeys::kCoins, 0);
  totals_.fill(0);
}

// Booking after the save would count the coins twice on a first use: with 50 saved and 1 picked
// up, the ledger would open at 51 and expect 52.
void CoinLedger::Record(Entry entry, int coins) {
  OpenOnce();
  totals_[size_t(entry)] += coins;
}

long CoinLedger::Opening() {
  OpenOnce();
  return opening_;
}

long CoinLedger::Expected() {
  OpenOnce();
  long sum = opening_;
  for (long t : totals_) sum += t;
  return sum;
}

long CoinLedger::Total(Entry entry) {
  OpenOnce();
  return totals_[size_t(entry)];
}

void CoinLedger::Write(sky::StateWriter& out) {
  OpenOnce();
  out.BeginObject("ledger");
  out.Field("opening", opening_);
  for (int i = 0; i < kEntries; ++i) out.Field(kNames[i], totals_[size_t(i)]);
  out.Field("expected", Expected());
  out.EndObject();
}

void CoinLedger::Reset() { open_ = false; }
