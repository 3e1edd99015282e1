#pragma once
// stageMaker: builds the endless climb. Stacks floor templates at `nextSpawnPoint`, never
// more than `floorMax` counted floors at once, picks each floor's kind by the running floor
// number, raises the difficulty at every boss floor and places the tutorial floors on the
// first run. Its own trigger is the sweeper that follows the view up and clears the world
// below it; meeting a floor's "trashTrigger" frees a place for a new floor.
#include <vector>

#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vec3.h"

namespace sky {
class Rigidbody2D;
}

class stageMaker : public sky::Component {
 public:
  std::vector<sky::Template> Tutorials;
  sky::Template platform;
  sky::Template platformLong;
  sky::Template platformLongBreakables;
  sky::Template platformLongSpiky;
  sky::Template platformLongDonkeyCannon;
  sky::Template platformLongWater;
  std::vector<sky::Template> bonusRooms;
  sky::Template platformBoss;
  sky::Vec3 respawnPoint{0, 10, 0};
  int floorCount = 0;
  int floorMax = 4;
  int difficulty = 0;
  int totalFloorCount = 0;
  std::vector<sky::Template> groundHazards, airHazards, npcHazards, aerialNpcHazards;
  sky::Template coinBunch;
  static sky::Ref<stageMaker> Instance;
  sky::Vec3 nextSpawnPoint{0, 0, 0};
  float floorSpawnTimer = 0;
  float floorSpawnCooldown = 0.2f;
  // A development aid (--floor N): the tower starts as if this many floors had been climbed,
  // with no tutorial and the difficulty raised by every boss floor below it. 0: a normal start.
  int startFloor = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(sky::Collider2D& other) override;
  void OnCollisionEnter2D(const sky::Collision2D& collision) override;

  // Clears every floor and starts the stack again from (0, 0, 0).
  void Reset();
  // Hands over a free object a filler spawned for a floor. It is removed once it lies more
  // than kPassedBelow under the sweeper's lower edge, as if swept: what the sweeper leaves of
  // a coin bunch (its other shapes, inactive), a spike trap or a flyer (the parts without a
  // collider) has nothing left that the sweeper could meet.
  void AddLoose(sky::GameObject& spawned);
  // How far under the sweeper's lower edge a floor's trash trigger or a filler's object counts
  // as passed. A sweeper that moves further than its own height in one physics step (the view
  // rushing after a knight shot out of a cannon) can jump past a trash trigger; the floor is
  // then swept all the same, and its place freed.
  static constexpr float kPassedBelow = 10;

  // The tower always stands built this far above the knight's feet, and above the top of its
  // climb while it rises (its speed against its fall: a cannon's throw tops out some 90 units
  // up), with a floor to spare: no jump, boost or throw carries it to a height where no floor
  // has been placed yet, so it meets every floor of the climb, boss floors too. Built in every
  // physics step as well as every frame, so a long frame makes no difference.
  // At rest that is the four floors the ordinary floor step keeps.
  static constexpr float kBuildAhead = 55;
  static constexpr float kApexRoom = 20;

  void SpawnWaterPlatform();
  // Water floors join the climb past the first boss floor: from floor kWaterFromFloor on, a
  // step that would stack the long floors is a water floor instead once in kWaterOneIn.
  static constexpr int kWaterFromFloor = 15;
  static constexpr int kWaterOneIn = 4;
  // The boss floors among the first `floors` floors (numbers 10, 20, ... below it).
  static int BossFloorsBelow(int floors) { return floors > 0 ? (floors - 1) / 10 : 0; }

  void WriteState(sky::StateWriter& out) const override;

 private:
  void SpawnPlatformRewrite();
  void FloorStep();
  void BuildAhead();
  void SpawnAPlatform();
  void SpawnLongPlatform();
  void SpawnDonkeyCannonPlatform();
  void SpawnBossPlatform();
  sky::GameObject* SpawnFloor(const sky::Template& floor);
  void ForgetVanishedFloors();
  void SweepFloor(sky::GameObject& floor);
  // Removes the floor and its place; returns how many floors were placed before it.
  size_t RemoveFloor(sky::GameObject& floor);
  void SweepPassed();

  // Every floor placed, with its trash trigger. Only the floors a step counted (the first of a
  // long step's two) free a place when swept: an uncounted floor (a tutorial, a long step's
  // second) lowering the count would let the tower ahead grow by one for good each time.
  struct PlacedFloor {
    sky::Ref<sky::GameObject> floor, trash;
    bool counted = false;
    bool above = false;  // its trash trigger has been seen above the passed line
  };
  std::vector<PlacedFloor> floors_;
  std::vector<sky::Ref<sky::GameObject>> loose_;
  sky::Ref<sky::Collider2D> sweeper_;
  sky::Ref<sky::GameObject> knight_;
  sky::Ref<sky::Rigidbody2D> knightBody_;  // its body, found once: read every physics step
  float stalledAt_ = -1e30f;  // the tower's top where a step ahead raised nothing
  sky::GameObject* firstOfStep_ = nullptr;
  bool inStep_ = false;
};
