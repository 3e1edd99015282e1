/*
 * Draws a floor's spawn actions at random and keeps what they place out of the character's body.
 * ShouldFill decides whether a floor is filled at all, Run then calls the drawn actions, and an
 * action can pass the result of Pick or First straight to Spawn, which accepts the null of an
 * empty pool. The character is looked up by name on every call, so nothing is remembered between
 * calls, and without one the position tests answer false.
 */
#include "stage/HazardDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider2D.h"
#include "stage/stageMaker.h"

using namespace sky;

int HazardDraw::Run(const MethodList& list, MethodList& working, int difficulty,
                    const std::function<void(int n)>& beforeEach) {
  working = list;
  // With 8 entries, difficulty 2 runs 3 actions and difficulty 20 runs all 8; -1 or less runs
  // none. Since n never exceeds the list length, the draw below always has an entry left.
  const int n = std::min(int(working.size()), std::max(difficulty + 1, 0));
  for (int i = 0; i < n; ++i) {
    const int pick = Random::RangeExclusive(0, int(working.size()));
    // Moved out first, because the erase destroys the entry. Other copies of the same action stay
    // in the list and can still be drawn.
    Action action = std::move(working[size_t(pick)]);
    working.erase(working.begin() + pick);
    if (beforeEach) beforeEach(n);
    if (action) action();
  }
  return n;
}

namespace {
// The player character's scene object, and how far above a floor's base it counts as on it.
constexpr const char* kCharacterName = "pc";
constexpr float kOnFloorBelow = 2, kOnFloorAbove = 8;
constexpr float kSameHeight = 0.01f;
// The character's body about its feet, and the room a spawned enemy or hazard takes about
// its spawn point (a walker's body, a spiked ball): nothing is placed into the character.
constexpr float kCharacterHalfWidth = 1.5f, kCharacterHeight = 5.8f;
constexpr float kRoomHalfWidth = 3, kRoomBelow = 1, kRoomAbove = 5;

bool Usable(const std::vector<Template>& pool, const char* poolName) {
  if (!pool.empty()) return true;
  Log::Warn(std::string("the pool ") + poolName + " is empty: nothing spawned");
  return false;
}
}  // namespace

bool HazardDraw::CharacterOnFloorAt(const Scene& scene, float baseY) {
  const GameObject* pc = scene.Find(kCharacterName);
  if (!pc) return false;
  const float above = pc->transform().position().y - baseY;
  return above > -kOnFloorBelow && above < kOnFloorAbove;
}

bool HazardDraw::CharacterIn(const Scene& scene, Vec2 min, Vec2 max) {
  const GameObject* pc = scene.Find(kCharacterName);
  if (!pc) return false;
  const Vec3 feet = pc->transform().position();
  // The comparisons are strict, so a body that only touches the box's edge is not in it.
  return feet.x + kCharacterHalfWidth > min.x && feet.x - kCharacterHalfWidth < max.x && feet.y + kCharacterHeight > min.y &&
         feet.y < max.y;
}

bool HazardDraw::RespawnsOn(const GameObject& floor, const stageMaker& maker) {
  const GameObject* pc = floor.scene().Find(kCharacterName);
  if (!pc || std::fabs(maker.respawnPoint.y - floor.transform().position().y) > kSameHeight) return false;
  // The first collider that is not a trigger decides; triggers say nothing about whether the
  // character is down.
  for (const Collider2D* c : pc->GetComponents<Collider2D>())
    if (!c->isTrigger()) return !c->enabled();
  return false;
}

bool HazardDraw::ShouldFill(const char* filler, const stageMaker* maker, const GameObject& floor) {
  if (!maker) {
    Log::Warn(std::string(filler) + ": no stage maker, the floor stays empty");
    return false;
  }
  if (RespawnsOn(floor, *maker)) {
    Log::Info(std::string(filler) + ": the character will respawn on this floor, it stays empty");
    return false;
  }
  return true;
}

const Template* HazardDraw::Pick(const std::vector<Template>& pool, const char* poolName) {
  if (!Usable(pool, poolName)) return nullptr;
  return &pool[size_t(Random::RangeExclusive(0, int(pool.size())))];
}

const Template* HazardDraw::First(const std::vector<Template>& pool, const char* poolName) {
  return Usable(pool, poolName) ? &pool.front() : nullptr;
}

GameObject* HazardDraw::Spawn(const Template* templ, Vec3 position) {
  if (!templ) return nullptr;
  const Scene* scene = Scene::current();
  // For a spawn at (0, 10) the box is x -3 to 3, y 9 to 15, so feet with x between -4.5 and 4.5
  // and y between 3.2 and 15 block it.
  if (scene && CharacterIn(*scene, {position.x - kRoomHalfWidth, position.y - kRoomBelow},
                           {position.x + kRoomHalfWidth, position.y + kRoomAbove}))
    return nullptr;
  GameObject* spawned = Component::Instantiate(*templ, position, Quat::Identity());
  if (spawned && stageMaker::Instance) stageMaker::Instance->AddLoose(*spawned);
  return spawned;
}
