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
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

Ref<stageMaker> stageMaker::Instance;

void stageMaker::Awake() { (void)Singleton::Claim(Instance, *this); }

void stageMaker::OnDestroy() { Singleton::Release(Instance, *this); }

void stageMaker::Start() {
  sweeper_ = gameObject().GetComponent<Collider2D>();
  knight_ = gameObject().scene().FindWithTag(Tags::Player);
  if (knight_) knightBody_ = knight_->GetComponent<Rigidbody2D>();
  if (startFloor > 0) {
    totalFloorCount = startFloor;
    difficulty += BossFloorsBelow(startFloor);
  } else if (Prefs::GetInt(PrefKeys::kPlayCount, 0) == 0) {
    for (const Template& t : Tutorials) SpawnFloor(t);  // each one's marker moves nextSpawnPoint up
    Prefs::SetInt(PrefKeys::kPlayCount, 1);
    return;
  }
  // The knight stands on the first floor from the first physics step: the frame after a scene
  // load may hold several of them.
  SpawnPlatformRewrite();
}

void stageMaker::FixedUpdate() { BuildAhead(); }

void stageMaker::Update() {
  ForgetVanishedFloors();
  SweepPassed();
  if (floorSpawnTimer < Time::realtimeSinceStartup()) SpawnPlatformRewrite();
  BuildAhead();
}

void stageMaker::BuildAhead() {
  if (!knight_) return;
  const Vec3 feet = knight_->transform().position();
  float need = feet.y + kBuildAhead;
  if (const Rigidbody2D* body = knightBody_.get()) {
    const float vy = body->velocity().y, fall = body->gravityScale() * Physics2D::gravity().y;
    if (vy > 0 && fall < 0) need = std::max(need, feet.y + vy * vy / (-2 * fall) + kApexRoom);
  }
  while (nextSpawnPoint.y < need && nextSpawnPoint.y != stalledAt_) {
    const float top = nextSpawnPoint.y;
    FloorStep();
    // A floor missing or without a marker (a scene error) raises nothing: no more steps ahead
    // until the tower rises again by the ordinary floor step.
    if (nextSpawnPoint.y <= top) stalledAt_ = top;
  }
}

void stageMaker::ForgetVanishedFloors() {
  // A counted floor removed by anything but the sweeper still frees its place.
  for (auto it = floors_.begin(); it != floors_.end();) {
    if (it->floor) {
      ++it;
    } else {
      // Only the counted floor of a step frees a place; the second floor of a long step does not.
      if (it->counted) --floorCount;
      it = floors_.erase(it);
    }
  }
}

void stageMaker::AddLoose(GameObject& spawned) { loose_.emplace_back(spawned); }

void stageMaker::SweepPassed() {
  if (!sweeper_) return;
  const Rect edge = sweeper_->bounds();
  if (edge.h <= 0) return;  // no shape yet
  const float line = edge.y - kPassedBelow;
  // Only a trash trigger the line has been under: a floor placed under it (the view far above
  // the tower) is left standing, as the sweeper would leave it.
  std::vector<GameObject*> passed;
  for (PlacedFloor& f : floors_) {
    if (!f.floor || !f.trash) continue;
    if (f.trash->transform().position().y >= line)
      f.above = true;
    else if (f.above)
      passed.push_back(f.floor.get());
  }
  // Collected first and swept here, because SweepFloor erases from floors_ and would break the
  // loop above.
  for (GameObject* floor : passed) SweepFloor(*floor);
  // Loose objects need not have been above the line first: being below it is enough.
  std::erase_if(loose_, [&](const Ref<GameObject>& o) {
    if (!o) return true;
    if (o->transform().position().y >= line) return false;
    Destroy(*o);
    return true;
  });
}

void stageMaker::SweepFloor(GameObject& floor) {
  const size_t older = RemoveFloor(floor);
  // A floor placed under the line (the view far above the tower, then back down to a revived
  // knight) never had the sweeper pass over it. Once a floor built after it is swept, the
  // sweeper has gone over that whole stretch: it goes too, or a boss room left there would
  // act for ever. In a climb without such a jump every older floor is gone already.
  if (!sweeper_ || older == 0) return;
  const float line = sweeper_->bounds().y - kPassedBelow;
  std::vector<GameObject*> left;
  for (size_t i = 0; i < older && i < floors_.size(); ++i) {
    const PlacedFloor& f = floors_[i];
    if (f.floor && f.trash && !f.above && f.trash->transform().position().y < line) left.push_back(f.floor.get());
  }
  for (GameObject* f : left) RemoveFloor(*f);
}

size_t stageMaker::RemoveFloor(GameObject& floor) {
  Destroy(floor);
  auto placed = std::find_if(floors_.begin(), floors_.end(), [&](const PlacedFloor& f) { return f.floor.get() == &floor; });
  if (placed == floors_.end()) return 0;
  if (placed->counted) --floorCount;
  const size_t index = size_t(placed - floors_.begin());
  floors_.erase(placed);
  return index;
}

void stageMaker::SpawnPlatformRewrite() {
  if (floorCount < floorMax) FloorStep();
}

void stageMaker::FloorStep() {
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
  for (PlacedFloor& f : floors_)
    if (firstOfStep_ && f.floor.get() == firstOfStep_) f.counted = true;
  ++floorCount;
  ++totalFloorCount;
  floorSpawnTimer = float(Time::realtimeSinceStartup()) + floorSpawnCooldown;
}

GameObject* stageMaker::SpawnFloor(const Template& floor) {
  // Every floor takes the rotation of `platform`, whichever template is passed in.
  GameObject* spawned = Instantiate(floor, nextSpawnPoint, platform.rotation());
  if (!spawned) return nullptr;
  if (inStep_ && !firstOfStep_) firstOfStep_ = spawned;
  PlacedFloor placed{spawned, nullptr};
  // Direct children only. A floor without such a trigger is passed over by SweepPassed.
  for (Transform* child : spawned->transform().children())
    if (child->gameObject().CompareTag(Tags::TrashTrigger)) placed.trash = &child->gameObject();
  floors_.push_back(placed);
  return spawned;
}

void stageMaker::SpawnAPlatform() {
  // One chance in eight, and an ordinary floor when there are no bonus rooms.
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
  // Stands on top of the first floor because that one's marker has moved nextSpawnPoint; the spiky
  // kind is not drawn here.
  SpawnFloor(Random::value() >= 0.5f ? platformLong : platformLongBreakables);
}

void stageMaker::SpawnDonkeyCannonPlatform() { SpawnFloor(platformLongDonkeyCannon); }
void stageMaker::SpawnBossPlatform() { SpawnFloor(platformBoss); }
void stageMaker::SpawnWaterPlatform() { SpawnFloor(platformLongWater); }

void stageMaker::Reset() {
  for (GameObject* floor : gameObject().scene().FindGameObjectsWithTag(Tags::Floor)) Destroy(*floor);
  nextSpawnPoint = {0, 0, 0};
  difficulty = 1;
  floors_.clear();
  SpawnAPlatform();
  totalFloorCount = 1;
  floorCount = 0;
}

namespace {
// Any collider of the player character: the sweeper leaves it whole. Only a knight that fell
// past the kill zone while invulnerable gets this low, and it dies there (pcControl).
bool PartOfThePlayer(const Collider2D& c) {
  // The body is checked too, because a collider on an untagged child still belongs to the player's
  // body.
  const Rigidbody2D* body = c.attachedRigidbody();
  return c.gameObject().CompareTag(Tags::Player) || (body && body->gameObject().CompareTag(Tags::Player));
}
}  // namespace

void stageMaker::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (PartOfThePlayer(other)) return;
  if (o.CompareTag(Tags::TrashTrigger)) {
    // The trigger is a child of its floor, so the parent is what has to go.
    Transform* parent = o.transform().parent();
    if (parent) SweepFloor(parent->gameObject());
  } else if (!o.CompareTag(Tags::Eraser) && !o.CompareTag(Tags::Weightless)) {
    // Removes just the object touched, not its body's owner as the collision case does.
    Destroy(o);
  }
}

void stageMaker::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.collider || collision.collider->gameObject().CompareTag(Tags::Eraser)) return;
  if (PartOfThePlayer(*collision.collider)) return;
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
}
