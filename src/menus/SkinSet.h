#pragma once
// SkinSet: the five sprites that dress a character, loaded by its name from Skins/BM_<name>
// in authored order: 0 body, 1 hat, 2 arm, 3 hand, 4 leg. Every consumer (the player, the
// menu figures, the unlock celebration, the share screen, the transition overlay) dresses its
// eight slots from them by the same table.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

class SkinSet {
 public:
  static constexpr int kSpriteCount = 5;
  static constexpr const char* kDefault = "knight";

  // The skin of `name` as it is authored; empty when the name is not a plain name (letters,
  // digits, '_' and '-', so it cannot reach outside Skins/) or its folder holds fewer than
  // five sprites: such a set is no skin.
  static std::vector<sky::Sprite> Load(std::string_view name);
  // The skin of `name`, or the default character's when `name` has no valid set (logged).
  static std::vector<sky::Sprite> LoadOrDefault(std::string_view name);
  static bool IsPlainName(std::string_view name);

  // The sprite of each of the eight slots (body, hat, armL, armR, handL, handR, legL, legR)
  // in a set of five: the index into the set.
  static constexpr int kSlotSprite[8] = {0, 1, 2, 2, 3, 3, 4, 4};
};
