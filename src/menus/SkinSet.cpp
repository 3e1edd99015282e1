/*
 * Turns a skin name into its sprites, checking the name before it becomes part of a resource path
 * and the count after loading. An empty result means there is no usable skin.
 */
#include "menus/SkinSet.h"

#include "platform/core/Log.h"
#include "platform/render/Resources.h"

using namespace sky;

bool SkinSet::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

std::vector<Sprite> SkinSet::Load(std::string_view name) {
  if (!IsPlainName(name)) return {};
  std::vector<Sprite> set = Resources::LoadAllSprites("Skins/BM_" + std::string(name));
  // A partial set is refused whole, so callers can index all five sprites of any non-empty result.
  if (int(set.size()) < kSpriteCount) return {};
  return set;
}

std::vector<Sprite> SkinSet::LoadOrDefault(std::string_view name) {
  std::vector<Sprite> set = Load(name);
  // When the default itself fails, its empty set is returned, as loading it again would not help.
  if (!set.empty() || name == kDefault) return set;
  Log::Warn("skin \"" + std::string(name.substr(0, 64)) + "\" has no five sprites; wearing the " + kDefault);
  return Load(kDefault);
}
