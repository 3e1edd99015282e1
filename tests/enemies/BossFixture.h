#pragma once
// BossTest: the enemies' play field with what the bosses read: a stage maker that places no
// floors (its floor count sets the dragon's hit points) and a player stand-in named "pc" with
// a child "pcNew", on the player's layer. A boss floor is spawned whole from its template.
#include <string_view>

#include "EnemyFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "stage/stageMaker.h"

class BossTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);  // no tutorial floors
    maker = &scene().CreateObject("stageMaker").AddComponent<stageMaker>();
    maker->floorCount = maker->floorMax;         // places no floors
  }

  // The player stand-in at `at`, with the child that stands for the knight's figure.
  sky::GameObject& Knight(sky::Vec2 at) {
    sky::GameObject& pc = Player(at);
    scene().CreateObject("pcNew", &pc.transform());
    return pc;
  }
  // A copy of `floor` with its surface at `at`, awake (its creation has run).
  sky::GameObject& Floor(const sky::Template& floor, sky::Vec3 at = {}) {
    sky::GameObject* root = scene().Spawn(floor, at, floor.rotation());
    EXPECT_NE(root, nullptr);
    return *root;
  }
  int Count(std::string_view name) {
    int n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == name && !o->pendingRemoval()) ++n;
    return n;
  }
  // Runs frames for `seconds` of game time.
  void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }
  static double Now() { return sky::Time::realtimeSinceStartup(); }

  stageMaker* maker = nullptr;
};
