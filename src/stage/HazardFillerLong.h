#pragma once
// HazardFillerLong: the filler of a long floor, with several aerial spawn points and one
// ground-enemy point. Before its first frame it runs the difficulty-dependent draw
// (HazardDraw) on GN, AH, GN, GN, AN, AN, AN, AN. An aerial hazard takes the first free aerial
// point for itself; a flying enemy goes to any free point and leaves it free; once the points
// are used up, aerial actions do nothing. No coin bunch.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "stage/HazardDraw.h"

class stageMaker;

class HazardFillerLong : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> _airHazardSpawnTransforms;  // in order
  sky::Ref<sky::GameObject> _groundNpcSpawnTransform;  // every ground enemy starts here
  HazardDraw::MethodList spawnerMethods;
  HazardDraw::MethodList methodList;
  std::vector<sky::Ref<sky::GameObject>> _airHazardSpawnTransformsList;  // the points still free

  void Start() override;

 private:
  void SpawnGroundNpc();
  void SpawnAerialHazard();
  void SpawnAerialNpc();

  sky::Ref<stageMaker> _stageMaker;
};
