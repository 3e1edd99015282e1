#pragma once
// CoinPurse: the one way the saved coin total changes. Every earning or spending (a coin
// touched, a video's reward, a coin pack delivered, a revive or a character paid for) goes
// through Move, which saves the new total and tells every coin figure on screen at once, so
// no counter can show a total the save no longer holds. The ledger entry (CoinLedger) is
// booked by Move too.
//
// Global, as the total is: it lives in the saved keys, which outlast every scene, and its
// writers (the run manager, the menu manager, the character shop) and its figures sit in
// different managers of the scene, with nothing above them all to hand one purse around. The
// listeners are the scene's own objects, each removed when its object goes.
#include <cstdint>
#include <functional>

#include "platform/core/Event.h"
#include "run/CoinLedger.h"

class CoinPurse {
 public:
  using Token = sky::Event<int>::Token;

  // The saved total.
  static int Balance();
  // Books `coins` (negative when spent) under `entry`, saves the total (held at the ends of
  // the int range) and tells every listener; returns the new total.
  static int Move(CoinLedger::Entry entry, int64_t coins);
  // Calls `shown(total)` after every move, until Unlisten. A listener lives no longer than
  // the object whose figures it sets: add it on start and remove it when the object goes.
  static Token Listen(std::function<void(int)> shown);
  static void Unlisten(Token& token);

 private:
  static sky::Event<int>& Moved();
};
