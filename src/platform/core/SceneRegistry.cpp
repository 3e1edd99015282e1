/*
 * Keeps one process-wide table from scene name to build function, which Scene consults when a load
 * is requested and again when it is carried out.
 */
#include "platform/core/SceneRegistry.h"

#include <map>

namespace sky {
namespace {
std::map<std::string, SceneRegistry::Build, std::less<>>& Scenes() {
  static std::map<std::string, SceneRegistry::Build, std::less<>> scenes;
  return scenes;
}
}  // namespace

void SceneRegistry::Register(std::string name, Build build) { Scenes()[std::move(name)] = std::move(build); }

// The pointer survives later registrations, since map entries do not move, but not Clear.
const SceneRegistry::Build* SceneRegistry::Find(std::string_view name) {
  auto it = Scenes().find(name);
  return it == Scenes().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, build] : Scenes()) out.push_back(name);
  return out;
}

void SceneRegistry::Clear() { Scenes().clear(); }

}  // namespace sky
