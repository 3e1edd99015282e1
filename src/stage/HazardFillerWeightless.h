#pragma once
// HazardFillerWeightless: the filler of a water (weightless) floor, with several aerial spawn
// points. Before its first frame it runs the difficulty-dependent draw (HazardDraw) on AH, AH,
// AH, logging "count: n" before each action; each aerial hazard is the first template of the
// pool and takes the first free point. No coin bunch, no enemies.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "stage/HazardDraw.h"

class stageMaker;

class HazardFillerWeightless : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> _airHazardSpawnTransforms;  // in order
  sky::Ref<sky::GameObject> _groundNpcSpawnTransform;  // not used: water floors have no walkers
  HazardDraw::MethodList spawnerMethods;
  HazardDraw::MethodList methodList;
  std::vector<sky::Ref<sky::GameObject>> _airHazardSpawnTransformsList;  // the points still free

  void Start() override;

 private:
  void SpawnAerialHazard();

  sky::Ref<stageMaker> _stageMaker;
};
