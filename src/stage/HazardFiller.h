#pragma once
// HazardFiller: the filler of an ordinary floor, which has one spawn point of each kind
// (ground enemy, flying enemy, ground hazard, aerial hazard, coin bunch). Before its first
// frame it picks one of four method lists (the mixed list, ground enemies only, flying
// enemies only, both kinds of enemy), runs the difficulty-dependent draw on it (HazardDraw)
// from the stage maker's pools, and on about 60 % of floors adds a coin bunch. Everything it
// spawns is a free object of the scene with the identity rotation; the sweeper clears it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "stage/HazardDraw.h"

class stageMaker;

class HazardFiller : public sky::Component {
 public:
  sky::Ref<sky::GameObject> _airHazardSpawnTransform;
  sky::Ref<sky::GameObject> _airNpcSpawnTransform;
  // Only its y and z are used: a ground hazard's x is drawn in world coordinates.
  sky::Ref<sky::GameObject> _groundHazardSpawnTransform;
  sky::Ref<sky::GameObject> _groundNpcSpawnTransform;
  sky::Ref<sky::GameObject> _coinBunchTransform;
  // Off: every aerial hazard is the first entry of the pool (no bricks on this floor).
  bool allowBricks = false;
  HazardDraw::MethodList spawnerMethods;        // GN, GH, AN, AH
  HazardDraw::MethodList groundNpcMethodGroup;  // GN x3
  HazardDraw::MethodList aerialNpcMethodGroup;  // AN x3
  HazardDraw::MethodList allNpcMethodGroup;     // AN, GN alternating, x3 each
  HazardDraw::MethodList methodList;            // the working copy the draw consumes

  // Builds the four lists.
  void Awake() override;
  // Takes the stage maker, draws and spawns, maybe adds the coin bunch.
  void Start() override;

 private:
  void SpawnGroundNpc();
  void SpawnAerialNpc();
  void SpawnGroundHazard();
  void SpawnAerialHazard();

  sky::Ref<stageMaker> _stageMaker;
};
