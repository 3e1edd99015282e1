#include "scenes/ClimbFloorTemplates.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/math/Quat.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/FloorBuilder.h"
#include "scenes/PropTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneryMarkers.h"
#include "scenes/StagePropTemplates.h"
#include "stage/HazardFillerLong.h"
#include "stage/HazardFillerWeightless.h"
#include "stage/PlatformShuffler.h"
#include "stage/donkeyCannonSpawn.h"
#include "stage/longPlatformRandomizer.h"
#include "stage/sharkSpawn.h"
#include "stage/spikeHazardSpawn.h"

using namespace sky;

namespace floors {
namespace {
// Where things stand, in the floor's own units (its surface top at y = 0, the next floor
// kSpacing above). The air between floors: a jump from the surface rises about 19 units.
constexpr float kAirLow = 9.5f, kAirHigh = 11.f;
// The long floors' aerial points, left to right, and their ground-enemy point.
const std::vector<Vec3> kLongAirPoints = {{-16, kAirLow, 0}, {-5, kAirHigh, 0}, {6, kAirLow, 0}, {17, kAirHigh, 0}};
constexpr Vec3 kGroundNpcAt{0, 0, 0};
// Floating ledges: high enough to stand on from a jump, low enough to jump on from.
constexpr float kLedgeY = 7.f;
constexpr float kLedgeHalf = 4.f;
// The water floor: a pool across the whole floor, from its surface to just under the next
// floor's top, so a swimmer leaving it (half as fast, heavy again) still rises over that top
// and lands on it, and a knight standing there is clear of the water.
constexpr float kPoolClearance = 0.1f;
constexpr Vec2 kPoolSize{kWidth, kSpacing - kPoolClearance};
// Spiked balls hang in the upper half of the pool.
const std::vector<Vec3> kWaterAirPoints = {{-16, kAirHigh, 0}, {0, 13, 0}, {16, kAirHigh, 0}};
// Sharks swim low in the pool, clear of the middle where the climb leaves the water.
const std::vector<Vec3> kSharkPoints = {{-14, 4, 0}, {14, 6, 0}};
// Where the spiky floor may roll out a spike (each point has its own chance): the spike drops
// onto the surface on its first frame, so it starts that far above it.
const std::vector<Vec3> kRollingSpikePoints = {
    {-20, enemies::kSpikeSpawnHeight, 0}, {0, enemies::kSpikeSpawnHeight, 0}, {20, enemies::kSpikeSpawnHeight, 0}};

using kit::Put;

void FullSurface(GameObject& root) { props::Surface(root, props::SurfaceKind::Ground, -kWidth / 2, kWidth / 2); }

std::vector<Ref<GameObject>> Points(GameObject& root, const char* name, const std::vector<Vec3>& at) {
  std::vector<Ref<GameObject>> points;
  for (Vec3 p : at) points.push_back(kit::Child(root, name, p));
  return points;
}

// The long floors' filler on its points.
void LongFiller(GameObject& root) {
  HazardFillerLong& f = root.AddComponent<HazardFillerLong>();
  f._airHazardSpawnTransforms = Points(root, "airPoint", kLongAirPoints);
  f._groundNpcSpawnTransform = kit::Child(root, "groundNpcPoint", kGroundNpcAt);
}

// Floating pieces: each holder placed at random across the floor, the piece in it jiggled a
// little about the holder (the jiggle sets a local x, so it must not act on what is shuffled).
void FloatingPieces(GameObject& root, const std::vector<GameObject*>& holders) {
  PlatformShuffler& shuffle = root.AddComponent<PlatformShuffler>();
  longPlatformRandomizer& jiggle = root.AddComponent<longPlatformRandomizer>();
  for (GameObject* holder : holders) {
    shuffle.platforms.push_back(*holder);
    if (holder->transform().childCount() > 0) jiggle.platforms.push_back(holder->transform().GetChild(0)->gameObject());
  }
}

// Water from the surface up to kPoolSize.y, across the floor, deep enough to swim in.
void Pool(GameObject& root) {
  GameObject& pool = kit::Child(root, "pool", {0, kPoolSize.y / 2, 0});
  props::WaterVolume(pool, kPoolSize);
}

GameObject& Ledge(GameObject& root, float x) {
  GameObject& holder = kit::Child(root, "ledge", {x, kLedgeY, 0});
  props::Surface(holder, props::SurfaceKind::Ground, -kLedgeHalf, kLedgeHalf);
  return holder;
}

GameObject& CrumblingLedge(GameObject& root, float x) {
  GameObject& holder = kit::Child(root, "crumblingLedge", {x, kLedgeY, 0});
  Put(holder, stageprops::BreakableLedge(), {});
  return holder;
}
}  // namespace

const Template& Long() {
  static const Template t = FloorBuilder::Make("platformLong", [](GameObject& root) {
    FullSurface(root);
    Put(root, stageprops::Decoration(), {-22, 0, 0});
    FloatingPieces(root, {&Ledge(root, -10), &Ledge(root, 10)});
    LongFiller(root);
  });
  return t;
}

const Template& LongBreakables() {
  static const Template t = FloorBuilder::Make("platformLongBreakables", [](GameObject& root) {
    FullSurface(root);
    FloatingPieces(root, {&CrumblingLedge(root, -10), &CrumblingLedge(root, 10)});
    // A ceiling of blocks to smash on the way up, with gaps to slip through.
    std::vector<GameObject*> ceiling;
    for (float x : {-21.f, -15.f, -9.f, 3.f, 9.f, 15.f}) ceiling.push_back(Put(root, props::BreakableBlock(), {x, 12.5f, 0}));
    scenery::MarkBricks(root, ceiling);
    LongFiller(root);
  });
  return t;
}

const Template& LongSpiky() {
  static const Template t = FloorBuilder::Make("platformLongSpiky", [](GameObject& root) {
    FullSurface(root);
    for (float x : {-12.f, 12.f}) Put(root, stageprops::SpikeTrap(), {x, 0, 0});
    spikeHazardSpawn& rolling = root.AddComponent<spikeHazardSpawn>();
    rolling.spikeHazardObj = enemies::RollingSpike();
    rolling.spawnPoints = Points(root, "spikePoint", kRollingSpikePoints);
    LongFiller(root);
  });
  return t;
}

const Template& LongDonkeyCannon() {
  static const Template t = FloorBuilder::Make("platformLongDonkeyCannon", [](GameObject& root) {
    FullSurface(root);
    donkeyCannonSpawn& cannons = root.AddComponent<donkeyCannonSpawn>();
    cannons.donkeyCannonObj = stageprops::RotatingCannon();
    cannons.spawnPoints.push_back(kit::Child(root, "cannonPoint", {0, 5, 0}));
    Put(root, stageprops::CoinBunch(), {-14, 9, 0});
    LongFiller(root);
  });
  return t;
}

const Template& LongWater() {
  static const Template t = FloorBuilder::Make("platformLongWater", [](GameObject& root) {
    FullSurface(root);
    Pool(root);
    sharkSpawn& sharks = root.AddComponent<sharkSpawn>();
    sharks.shark = enemies::Shark();
    sharks.sharkPoints = Points(root, "sharkPoint", kSharkPoints);
    HazardFillerWeightless& f = root.AddComponent<HazardFillerWeightless>();
    f._airHazardSpawnTransforms = Points(root, "airPoint", kWaterAirPoints);
  });
  return t;
}

const std::vector<Template>& BonusRooms() {
  static const std::vector<Template> rooms = {
      // Coins in rows to jump through.
      FloorBuilder::Make("bonusCoins",
                         [](GameObject& root) {
                           FullSurface(root);
                           for (float x : {-16.f, 0.f, 16.f}) Put(root, stageprops::CoinBunch(), {x, 4, 0});
                           for (float x : {-8.f, 8.f}) Put(root, stageprops::CoinBunch(), {x, 10, 0});
                         }),
      // A row of coin bricks to hit again and again.
      FloorBuilder::Make("bonusBricks",
                         [](GameObject& root) {
                           FullSurface(root);
                           for (float x : {-15.f, -5.f, 5.f, 15.f}) Put(root, stageprops::CoinBrick(), {x, 10, 0});
                         }),
      // A cannon to aim at a sky full of coins.
      FloorBuilder::Make("bonusCannon",
                         [](GameObject& root) {
                           FullSurface(root);
                           Put(root, stageprops::RotatingCannon(), {0, 5, 0});
                           for (float x : {-12.f, 12.f}) Put(root, stageprops::CoinBunch(), {x, 9, 0});
                         }),
  };
  return rooms;
}

}  // namespace floors
