/*
 * Fills a water floor with aerial hazards only, through the same shared draw as the other fillers.
 * Start copies the authored points into a working list, and each action then takes one from its
 * front, so hazards fill the points in their listed order.
 */
#include "stage/HazardFillerWeightless.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "stage/stageMaker.h"

using namespace sky;

void HazardFillerWeightless::Start() {
  _stageMaker = stageMaker::Instance;
  if (!HazardDraw::ShouldFill("HazardFillerWeightless", _stageMaker.get(), transform().root().gameObject())) return;
  auto ah = [this] { SpawnAerialHazard(); };
  spawnerMethods = {ah, ah, ah};
  _airHazardSpawnTransformsList = _airHazardSpawnTransforms;
  HazardDraw::Run(spawnerMethods, methodList, _stageMaker->difficulty,
                  [](int n) { Log::Info("count: " + std::to_string(n)); });
}

void HazardFillerWeightless::SpawnAerialHazard() {
  // A template with fewer points than actions would run out: the actions left do nothing.
  if (_airHazardSpawnTransformsList.empty()) return;
  // Copied before the erase, which would invalidate a reference. A null point is used up too, and
  // its action spawns nothing.
  const Ref<GameObject> point = _airHazardSpawnTransformsList.front();
  _airHazardSpawnTransformsList.erase(_airHazardSpawnTransformsList.begin());
  if (point) HazardDraw::Spawn(HazardDraw::First(_stageMaker->airHazards, "airHazards"), point->transform().position());
}
