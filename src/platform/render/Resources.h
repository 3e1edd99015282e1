#pragma once
// Resources: the game's art files under the asset root. The root is the folder named by the
// environment variable SKYCLIMB_ASSETS when it is set; else, for an installed game, the
// assets installed beside it (<prefix>/share/skyclimb/assets for <prefix>/bin/skyclimb); else
// the source tree's assets folder the game was built from. Textures are loaded once and
// shared: loading the same file again gives the same texture.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace sky {

class Resources {
 public:
  // The asset root (SKYCLIMB_ASSETS, else the installed assets, else the build's).
  static std::string Root();
  // `rel` under the root, as an absolute path.
  static std::string Path(std::string_view rel);
  // The texture of a PNG under the root, loaded on the first call; nullptr (logged once)
  // when it cannot be read.
  static std::shared_ptr<Texture> LoadTexture(std::string_view relPath);
  // A sprite showing the whole PNG, named after the file (without ".png"); empty on failure.
  static Sprite LoadSprite(std::string_view relPath, float pixelsPerUnit = 3.6f, Vec2 pivot = {0.5f, 0.5f});
  // Every PNG in the folder, in authored order: files with a numeric prefix first by that
  // number ("2_arm" before "10_cape"), then the others by name. A missing folder gives an
  // empty list and one log line.
  static std::vector<Sprite> LoadAllSprites(std::string_view relFolder, float pixelsPerUnit = 3.6f,
                                            Vec2 pivot = {0.5f, 0.5f});
  // The loaded textures are one cache for the process (art is read from disk once, however
  // many scenes and engines use it); it keeps each texture until ClearCache.
  // Forgets every loaded texture (sprites already made keep theirs).
  static void ClearCache();
};

}  // namespace sky
