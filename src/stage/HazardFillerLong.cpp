/*
 * Fills a long floor by handing the shared draw a list of actions, each a lambda that calls back
 * into this object. Start takes the stage maker and refills the working list of aerial points
 * before the draw, because the spawn methods read both. Hazards and flying enemies share that
 * list, so the order of the actions decides which points an enemy can still get.
 */
#include "stage/HazardFillerLong.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "stage/stageMaker.h"

using namespace sky;

void HazardFillerLong::Start() {
  _stageMaker = stageMaker::Instance;
  if (!HazardDraw::ShouldFill("HazardFillerLong", _stageMaker.get(), transform().root().gameObject())) return;
  auto gn = [this] { SpawnGroundNpc(); };
  auto ah = [this] { SpawnAerialHazard(); };
  auto an = [this] { SpawnAerialNpc(); };
  spawnerMethods = {gn, ah, gn, gn, an, an, an, an};
  // Works on a copy, so that using up points leaves the authored list whole.
  _airHazardSpawnTransformsList = _airHazardSpawnTransforms;
  HazardDraw::Run(spawnerMethods, methodList, _stageMaker->difficulty);
}

void HazardFillerLong::SpawnGroundNpc() {
  const Vec3 at = _groundNpcSpawnTransform ? _groundNpcSpawnTransform->transform().position() : Vec3{};
  HazardDraw::Spawn(HazardDraw::Pick(_stageMaker->npcHazards, "npcHazards"), at);
}

void HazardFillerLong::SpawnAerialHazard() {
  if (_airHazardSpawnTransformsList.empty()) return;
  // Held by value: the erase below would leave a reference to the front element invalid.
  const Ref<GameObject> point = _airHazardSpawnTransformsList.front();
  const Template* t = HazardDraw::Pick(_stageMaker->airHazards, "airHazards");
  _airHazardSpawnTransformsList.erase(_airHazardSpawnTransformsList.begin());
  if (point) HazardDraw::Spawn(t, point->transform().position());
}

void HazardFillerLong::SpawnAerialNpc() {
  if (_airHazardSpawnTransformsList.empty()) return;
  const Template* t = HazardDraw::Pick(_stageMaker->aerialNpcHazards, "aerialNpcHazards");
  // The upper bound is excluded, so 3 free points give an index of 0 to 2; the empty check above
  // keeps the range valid.
  const int i = Random::RangeExclusive(0, int(_airHazardSpawnTransformsList.size()));
  const Ref<GameObject>& point = _airHazardSpawnTransformsList[size_t(i)];
  if (point) HazardDraw::Spawn(t, point->transform().position());
}
