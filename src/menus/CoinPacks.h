#pragma once
// CoinPacks: the coin store's three packs, each with the one name and the one picture it
// shows everywhere: its row in the coin store, the store's confirmation and the celebration
// of its delivery.
#include <array>
#include <string_view>

struct CoinPack {
  const char* id;       // the game's product id
  int coins;
  const char* name;     // "200 coins"
  const char* picture;  // under assets/
};

inline constexpr std::array<CoinPack, 3> kCoinPacks{{
    {"goldpack1", 200, "200 coins", "UI/goldpack_1.png"},
    {"goldpack2", 500, "500 coins", "UI/goldpack_2.png"},
    {"goldpack3", 900, "900 coins", "UI/goldpack_3.png"},
}};

// The pack of that product id; nullptr for an id that is not ours.
inline const CoinPack* FindCoinPack(std::string_view id) {
  for (const CoinPack& p : kCoinPacks)
    if (id == p.id) return &p;
  return nullptr;
}
