#pragma once
// SkinnerTypes: the themed sprite slots. A theme (Theme) gives a sprite per slot; a skinner
// marker (Skinner, baseSkinner) on a template says which slot its sprites belong to. The
// values are saved in the theme files by name, so a slot keeps its number for good.
#include <cstdint>
#include <optional>
#include <string_view>

enum class SkinnerTypes : std::int32_t {
  none = 0,
  brick = 1,
  regularPlatformColorBase = 2,
  regularPlatformColorDepth = 3,
  specialPlatformColorBase = 4,
  specialPlatformColorDepth = 5,
  extraPlatformColorBase = 6,
  extraPlatformColorDepth = 7,
  platform = 8,
  trees1 = 9,
  trees2 = 10,
  smallBushes1 = 11,
  smallBushes2 = 12,
  smallBushes3 = 13,
  smallBushes4 = 14,
  mediumBushes1 = 15,
  mediumBushes2 = 16,
  mediumBushes3 = 17,
  mediumBushes4 = 18,
  largeBushes1 = 19,
  largeBushes2 = 20,
  largeBushes3 = 21,
  signs = 22,
  clouds1 = 23,
  clouds2 = 24,
  clouds3 = 25,
  mountain1 = 26,
  mountain2 = 27,
  rocks1 = 28,
  rocks2 = 29,
  rocks3 = 30,
  enemy = 31,
  enemySpear = 32,
  enemyBat = 33,
  EnemyFlyWorm = 34,
  EnemyValkyrie = 35,
  EnemyShark = 36,
  enemyHound = 37,
};

namespace skinnerTypes {
inline constexpr int kCount = 38;
// The slot's name as written in the code ("clouds1"); "" for a value outside the table.
std::string_view Name(SkinnerTypes type);
// The slot of that name, or nothing for a name that is not in the table.
std::optional<SkinnerTypes> Named(std::string_view name);
}  // namespace skinnerTypes
