#include "stage/spikeHazardSpawn.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

using namespace sky;

namespace {
constexpr float kSpawnAbove = 0.6f;  // a spike where the draw is above this
}

void spikeHazardSpawn::Start() {
  for (const Ref<GameObject>& point : spawnPoints) {
    if (Random::value() > kSpawnAbove && point)
      Instantiate(spikeHazardObj, point->transform().position(), point->transform().rotation());
  }
}
