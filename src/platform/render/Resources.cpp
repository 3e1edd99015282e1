#include "platform/render/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/core/Log.h"

#ifndef SKY_ASSET_DIR
#define SKY_ASSET_DIR "assets"
#endif
#ifndef SKY_INSTALLED_ASSET_DIR
#define SKY_INSTALLED_ASSET_DIR "../share/skyclimb/assets"
#endif

namespace sky {
namespace {
namespace fs = std::filesystem;

std::unordered_map<std::string, std::shared_ptr<Texture>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}

// The number a file name starts with ("10_cape.png" -> 10), if any.
std::optional<unsigned long long> NumericPrefix(const std::string& name) {
  // Stops at 18 digits because such a number fits in unsigned long long, so stoull cannot throw. A
  // longer run is ordered by its first 18 digits.
  size_t digits = 0;
  while (digits < name.size() && digits < 18 && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
  if (digits == 0) return std::nullopt;
  return std::stoull(name.substr(0, digits));
}

// The assets of an installed game: SKY_INSTALLED_ASSET_DIR from the folder of the executable,
// when that folder exists; "" otherwise (a game run from its build folder).
const std::string& InstalledRoot() {
  // The lambda runs on the first call only. SDL allocates the base path, so it is freed here once
  // the candidate has copied it.
  static const std::string root = [] {
    char* base = SDL_GetBasePath();
    if (!base) return std::string();
    fs::path candidate = fs::path(base) / SKY_INSTALLED_ASSET_DIR;
    SDL_free(base);
    std::error_code ec;
    // Normalising folds the "..": "/usr/bin/" with "../share/skyclimb/assets" becomes
    // "/usr/share/skyclimb/assets".
    return fs::is_directory(candidate, ec) ? candidate.lexically_normal().string() : std::string();
  }();
  return root;
}

bool IsPng(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}
}  // namespace

std::string Resources::Root() {
  const char* env = std::getenv("SKYCLIMB_ASSETS");
  // A variable set to nothing counts as unset.
  if (env && *env) return env;
  const std::string& installed = InstalledRoot();
  return installed.empty() ? std::string(SKY_ASSET_DIR) : installed;
}

std::string Resources::Path(std::string_view rel) {
  fs::path p = fs::path(Root()) / fs::path(rel);
  std::error_code ec;
  // A relative root is taken from the working directory. Normalising gives "a/../b.png" and
  // "b.png" the same cache key.
  fs::path abs = fs::absolute(p, ec);
  return (ec ? p : abs).lexically_normal().string();
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view relPath) {
  // Spawns load the same few sprites again and again: the full path of a name is kept (for
  // the root it was found under, when that root does not depend on the working folder).
  struct Found {
    std::string root, path;
  };
  static std::unordered_map<std::string, Found> paths;
  const std::string root = Root();
  std::string path;
  if (auto it = paths.find(std::string(relPath)); it != paths.end() && it->second.root == root) {
    path = it->second.path;
  } else {
    path = Path(relPath);
    if (fs::path(root).is_absolute()) paths[std::string(relPath)] = {root, path};
  }
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  // A file that cannot be read stays cached as missing: one log line, not one per call.
  return cache[path] = Texture::Load(path);
}

Sprite Resources::LoadSprite(std::string_view relPath, float pixelsPerUnit, Vec2 pivot) {
  std::shared_ptr<Texture> tex = LoadTexture(relPath);
  if (!tex) return {};
  Sprite s = Sprite::Whole(std::move(tex), pixelsPerUnit, pivot);
  s.name = fs::path(relPath).stem().string();
  return s;
}

std::vector<Sprite> Resources::LoadAllSprites(std::string_view relFolder, float pixelsPerUnit, Vec2 pivot) {
  const fs::path folder = Path(relFolder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    Log::Warn("no sprite folder " + folder.string());
    return {};
  }
  struct File {
    std::string name;
    std::optional<unsigned long long> prefix;
  };
  std::vector<File> files;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && IsPng(entry.path())) {
      std::string name = entry.path().filename().string();
      files.push_back({name, NumericPrefix(name)});
    }
  // Directory order is unspecified, so the sort fixes it. Equal numbers fall back to the name:
  // "02_a.png" and "2_b.png" both count as 2, and "02_a.png" comes first.
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
    if (a.prefix.has_value() != b.prefix.has_value()) return a.prefix.has_value();
    if (a.prefix && *a.prefix != *b.prefix) return *a.prefix < *b.prefix;
    return a.name < b.name;
  });
  std::vector<Sprite> sprites;
  for (const File& f : files) {
    // The path is rebuilt from relFolder because LoadSprite adds the root itself. Unreadable files
    // are left out, so an index in the result need not match the file's place in the folder.
    Sprite s = LoadSprite((fs::path(relFolder) / f.name).string(), pixelsPerUnit, pivot);
    if (s) sprites.push_back(std::move(s));
  }
  return sprites;
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace sky
