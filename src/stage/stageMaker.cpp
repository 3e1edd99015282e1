#include "stage/stageMaker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

Ref<stageMaker> stageMaker::Instance;

void stageMaker::Awake() { (void)Singleton::Claim(Instance, *this); }

void stageMaker::OnDestroy() { Singleton::Release(Instance, *this); }

void stageMaker::Start() {
  if (startFloor > 0) {
    totalFloorCount = startFloor;
    difficulty += BossFloorsBelow(startFloor);
    return;  // no tutorial, and the saved play count stays as it was
  }
  if (Prefs::GetInt(PrefKeys::kPlayCount, 0) > 0) return;
  for (const Template& t : Tutorials) SpawnFloor(t);  // each one's marker moves nextSpawnPoint up
  Prefs::SetInt(PrefKeys::kPlayCount, 1);
}

void stageMaker::Update() {
  ForgetVanishedFloors();
  if (floorSpawnTimer < Time::realtimeSinceStartup()) SpawnPlatformRewrite();
}

void stageMaker::ForgetVanishedFloors() {
  // A counted floor removed by anything but the sweeper still frees its place.
  for (auto it = countedFloors_.begin(); it != countedFloors_.end();) {
    if (*it) {
      ++it;
    } else {
      it = countedFloors_.erase(it);
      --floorCount;
    }
  }
}

void stageMaker::SpawnPlatformRewrite() {
  if (floorCount >= floorMax) return;
  inStep_ = true;
  firstOfStep_ = nullptr;
  const int t = totalFloorCount;
  if (t >= 10 && t % 10 == 0) {
    Log::Info("difficulty up");
    ++difficulty;
    SpawnBossPlatform();
  } else if (t < 6 || t % 3 != 0) {
    SpawnAPlatform();
  } else if (Random::RangeInclusive(0, 2) == 1) {
    SpawnDonkeyCannonPlatform();
  } else if (t >= kWaterFromFloor && Random::RangeExclusive(0, kWaterOneIn) == 0) {
    SpawnWaterPlatform();
  } else {
    SpawnLongPlatform();
  }
  inStep_ = false;
  if (firstOfStep_) countedFloors_.push_back(firstOfStep_);
  ++floorCount;
  ++totalFloorCount;
  floorSpawnTimer = float(Time::realtimeSinceStartup()) + floorSpawnCooldown;
}

GameObject* stageMaker::SpawnFloor(const Template& floor) {
  GameObject* spawned = Instantiate(floor, nextSpawnPoint, platform.rotation());
  if (inStep_ && !firstOfStep_) firstOfStep_ = spawned;
  return spawned;
}

void stageMaker::SpawnAPlatform() {
  if (Random::RangeInclusive(0, 7) == 7 && !bonusRooms.empty()) {
    SpawnFloor(bonusRooms[size_t(Random::RangeExclusive(0, int(bonusRooms.size())))]);
  } else {
    SpawnFloor(platform);
  }
}

void stageMaker::SpawnLongPlatform() {
  switch (Random::RangeInclusive(0, 2)) {
    case 0: SpawnFloor(platformLong); break;
    case 1: SpawnFloor(platformLongBreakables); break;
    default: SpawnFloor(platformLongSpiky); break;
  }
  SpawnFloor(Random::value() >= 0.5f ? platformLong : platformLongBreakables);
}

void stageMaker::SpawnDonkeyCannonPlatform() { SpawnFloor(platformLongDonkeyCannon); }
void stageMaker::SpawnBossPlatform() { SpawnFloor(platformBoss); }
void stageMaker::SpawnWaterPlatform() { SpawnFloor(platformLongWater); }

void stageMaker::Reset() {
  for (GameObject* floor : gameObject().scene().FindGameObjectsWithTag(Tags::Floor)) Destroy(*floor);
  nextSpawnPoint = {0, 0, 0};
  difficulty = 1;
  SpawnAPlatform();
  totalFloorCount = 1;
  floorCount = 0;
  countedFloors_.clear();
  calmSpans.clear();
}

bool stageMaker::IsCalm(float baseY) const {
  return std::any_of(calmSpans.begin(), calmSpans.end(),
                     [baseY](const CalmSpan& s) { return s.from <= baseY && baseY <= s.to; });
}

void stageMaker::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::TrashTrigger)) {
    Transform* parent = o.transform().parent();
    if (!parent) return;
    GameObject& floor = parent->gameObject();
    Destroy(floor);
    auto counted = std::find_if(countedFloors_.begin(), countedFloors_.end(),
                                [&](const Ref<GameObject>& f) { return f.get() == &floor; });
    if (counted != countedFloors_.end()) {
      countedFloors_.erase(counted);
      --floorCount;
    }
  } else if (!o.CompareTag(Tags::Eraser) && !o.CompareTag(Tags::Weightless)) {
    Destroy(o);
  }
}

void stageMaker::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.collider || collision.collider->gameObject().CompareTag(Tags::Eraser)) return;
  // The whole of what it met: an enemy of several colliders goes with its body's owner, as in
  // the clean-up volumes.
  Rigidbody2D* body = collision.collider->attachedRigidbody();
  Destroy(body ? body->gameObject() : collision.collider->gameObject());
}

void stageMaker::WriteState(StateWriter& out) const {
  out.Field("respawnPoint", respawnPoint);
  out.Field("floorCount", floorCount);
  out.Field("floorMax", floorMax);
  out.Field("difficulty", difficulty);
  out.Field("totalFloorCount", totalFloorCount);
  out.Field("nextSpawnPoint", nextSpawnPoint);
  out.Field("floorSpawnTimer", floorSpawnTimer);
  out.Field("floorSpawnCooldown", floorSpawnCooldown);
  out.Field("tutorials", int(Tutorials.size()));
  out.Field("calmSpans", int(calmSpans.size()));
}
