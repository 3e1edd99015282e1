/*
 * Converts slots to names and back through one table whose index is the enum value, so both
 * directions agree only while the table keeps the enum's order.
 */
#include "presentation/SkinnerTypes.h"

#include <array>

namespace skinnerTypes {
namespace {
// In value order: the index is the slot's number.
constexpr std::array<std::string_view, kCount> kNames = {
    "none",          "brick",         "regularPlatformColorBase", "regularPlatformColorDepth",
    "specialPlatformColorBase",       "specialPlatformColorDepth", "extraPlatformColorBase",
    "extraPlatformColorDepth",        "platform",      "trees1",   "trees2",
    "smallBushes1",  "smallBushes2",  "smallBushes3",  "smallBushes4",
    "mediumBushes1", "mediumBushes2", "mediumBushes3", "mediumBushes4",
    "largeBushes1",  "largeBushes2",  "largeBushes3",  "signs",
    "clouds1",       "clouds2",       "clouds3",       "mountain1", "mountain2",
    "rocks1",        "rocks2",        "rocks3",        "enemy",     "enemySpear",
    "enemyBat",      "EnemyFlyWorm",  "EnemyValkyrie", "EnemyShark", "enemyHound"};
}  // namespace

std::string_view Name(SkinnerTypes type) {
  const auto i = static_cast<std::int32_t>(type);
  // The range check has to come first: a cast integer can hold -1 or 38, which would index outside
  // the 38 names.
  return i >= 0 && i < kCount ? kNames[size_t(i)] : std::string_view();
}

std::optional<SkinnerTypes> Named(std::string_view name) {
  // A linear, case-sensitive match: "EnemyShark" gives slot 36, while "enemyShark" gives nothing.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<SkinnerTypes>(i);
  return std::nullopt;
}
}  // namespace skinnerTypes
