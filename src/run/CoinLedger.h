#pragma once
// CoinLedger: this session's account of every move of the coin total, kept apart from the
// total itself. Each place that earns or spends coins writes its entry where the event
// happens (a coin touched, a video's reward, a coin pack delivered, a revive or a character
// paid for), so the opening total plus the entries must always equal the saved total: a
// move that was lost, doubled or written twice shows up as a difference.
//
// The ledger opens at its first use under an engine (the saved total read then) and lasts
// as long as that engine, across scene reloads; an in-app replay, which runs on an engine and
// a saved state of its own, and the player's game after it each open a ledger of their own.
// The agent mode shows it on every line.
//
// Global because it outlives the scenes it watches (a run, the menu, the next run) and is
// written from wherever coins move; it is tied to the engine, whose serial opens a new one.
#include <array>
#include <cstdint>

namespace sky {
class StateWriter;
}

class CoinLedger {
 public:
  enum class Entry { Pickup, Video, Pack, Revive, Character };
  static constexpr int kEntries = 5;

  // Books `coins` (negative when spent) under `entry`; call it before the total changes.
  static void Record(Entry entry, int coins);
  // The saved total when the ledger opened.
  static long Opening();
  // The opening total plus every entry: what the saved total should be now.
  static long Expected();
  static long Total(Entry entry);
  // {"opening", "pickups", "videos", "packs", "revives", "characters", "expected"}
  static void Write(sky::StateWriter& out);
  // Closes the ledger; the next use opens it again on the saved total of then (tests).
  static void Reset();

 private:
  static void OpenOnce();
  static inline bool open_ = false;
  static inline uint64_t engine_ = 0;  // the serial of the engine it was opened under
  static inline long opening_ = 0;
  static inline std::array<long, kEntries> totals_{};
};
