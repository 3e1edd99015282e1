/*
 * Turns each coin move into one fixed sequence: ledger entry, saved total, then listeners.
 */
#include "run/CoinPurse.h"

#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "run/SaturatingAdd.h"

sky::Event<int>& CoinPurse::Moved() {
  static sky::Event<int> moved;
  return moved;
}

int CoinPurse::Balance() { return sky::Prefs::GetInt(PrefKeys::kCoins, 0); }

int CoinPurse::Move(CoinLedger::Entry entry, int64_t coins) {
  // Comes before the save: a ledger opening on this call reads the saved total, which must not yet
  // include these coins.
  CoinLedger::Record(entry, int(coins));
  const int total = SaturatingAdd(Balance(), coins);
  sky::Prefs::SetInt(PrefKeys::kCoins, total);
  Moved().Raise(total);
  return total;
}

CoinPurse::Token CoinPurse::Listen(std::function<void(int)> shown) { return Moved().Add(std::move(shown)); }

void CoinPurse::Unlisten(Token& token) {
  if (token != 0) Moved().Remove(token);
  token = 0;
}
