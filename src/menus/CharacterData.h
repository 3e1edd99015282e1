#pragma once
// CharacterData: one playable character as the data asset assets/characters.json describes
// it: its name (which names its skin folder Skins/BM_<SkinName>, its saved key
// <SkinName>Unlocked and its portrait), its price in coins, and the pictures of its cell in
// the character shop.
#include <string>

#include "platform/render/Sprite.h"

struct CharacterData {
  std::string SkinName;
  int Price = 0;
  sky::Sprite Portrait;
  sky::Sprite NormalBorder;    // the cell's frame when not selected
  sky::Sprite SelectedBorder;  // and when selected
};
