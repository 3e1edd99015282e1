/*
 * Places random enemies and hazards on a floor. Awake builds four lists of spawn actions; Start
 * picks one, lets HazardDraw::Run carry out up to difficulty + 1 of its entries, and may add a
 * coin bunch. The actions take their templates from the stage maker that Start stored.
 */
#include "stage/HazardFiller.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
// How far a ground enemy and the coin bunch stray from their points, and where along the
// floor a ground hazard may stand (integers, both ends included).
constexpr int kGroundNpcSpread[] = {-17, 16};
constexpr int kCoinBunchSpread[] = {-8, 7};
constexpr int kGroundHazardX[] = {-15, 14};
constexpr float kCoinBunchChance = 0.4f;  // a bunch when the draw is above this

// An unset point yields the world origin, not the floor's position.
Vec3 At(const Ref<GameObject>& point) { return point ? point->transform().position() : Vec3{}; }
}  // namespace

// The actions capture this, so the lists and their copies must not outlive the filler.
void HazardFiller::Awake() {
  auto gn = [this] { SpawnGroundNpc(); };
  auto gh = [this] { SpawnGroundHazard(); };
  auto an = [this] { SpawnAerialNpc(); };
  auto ah = [this] { SpawnAerialHazard(); };
  spawnerMethods = {gn, gh, an, ah};
  groundNpcMethodGroup = {gn, gn, gn};
  aerialNpcMethodGroup = {an, an, an};
  // Entries are drawn without putting back, so the length caps the spawns: difficulty 4 runs five
  // of these six, at least two of each kind.
  allNpcMethodGroup = {an, gn, an, gn, an, gn};
}

void HazardFiller::Start() {
  _stageMaker = stageMaker::Instance;
  // Also returns when there is no stage maker, which the reads below depend on.
  if (!HazardDraw::ShouldFill("HazardFiller", _stageMaker.get(), transform().root().gameObject())) return;
  switch (Random::RangeInclusive(0, 3)) {
    case 1: HazardDraw::Run(groundNpcMethodGroup, methodList, _stageMaker->difficulty); break;
    case 2: HazardDraw::Run(aerialNpcMethodGroup, methodList, _stageMaker->difficulty); break;
    case 3: HazardDraw::Run(allNpcMethodGroup, methodList, _stageMaker->difficulty); break;
    default: HazardDraw::Run(spawnerMethods, methodList, _stageMaker->difficulty); break;
  }
  // Independent of the list and difficulty above.
  if (Random::value() > kCoinBunchChance && _stageMaker->coinBunch) {
    Vec3 at = At(_coinBunchTransform);
    at.x += float(Random::RangeInclusive(kCoinBunchSpread[0], kCoinBunchSpread[1]));
    HazardDraw::Spawn(&_stageMaker->coinBunch, at);
  }
}

// Each action picks its template first, then its offset, as listed.
void HazardFiller::SpawnGroundNpc() {
  if (!_stageMaker) return;
  const Template* t = HazardDraw::Pick(_stageMaker->npcHazards, "npcHazards");
  if (!t) return;
  Vec3 at = At(_groundNpcSpawnTransform);
  at.x += float(Random::RangeInclusive(kGroundNpcSpread[0], kGroundNpcSpread[1]));
  HazardDraw::Spawn(t, at);
}

void HazardFiller::SpawnAerialNpc() {
  if (!_stageMaker) return;
  HazardDraw::Spawn(HazardDraw::Pick(_stageMaker->aerialNpcHazards, "aerialNpcHazards"), At(_airNpcSpawnTransform));
}

void HazardFiller::SpawnGroundHazard() {
  if (!_stageMaker) return;
  const Template* t = HazardDraw::Pick(_stageMaker->groundHazards, "groundHazards");
  if (!t) return;
  Vec3 at = At(_groundHazardSpawnTransform);
  // Sets x outright where the ground enemy adds an offset: the point supplies only y and z.
  at.x = float(Random::RangeInclusive(kGroundHazardX[0], kGroundHazardX[1]));
  HazardDraw::Spawn(t, at);
}

void HazardFiller::SpawnAerialHazard() {
  if (!_stageMaker) return;
  const auto& pool = _stageMaker->airHazards;
  // Without allowBricks only the pool's first entry is used, so the order of airHazards matters.
  HazardDraw::Spawn(allowBricks ? HazardDraw::Pick(pool, "airHazards") : HazardDraw::First(pool, "airHazards"),
                    At(_airHazardSpawnTransform));
}
