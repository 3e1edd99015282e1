/*
 * Draws each x independently and moves the point itself first, so that point and cannon end up in
 * the same place; null points are skipped.
 */
#include "stage/donkeyCannonSpawn.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

using namespace sky;

namespace {
constexpr float kHalfRange = 15;
}

void donkeyCannonSpawn::Start() {
  for (const Ref<GameObject>& point : spawnPoints) {
    if (!point) continue;
    Transform& t = point->transform();
    adjustedPos = t.position();
    adjustedPos.x = Random::Range(-kHalfRange, kHalfRange);
    t.SetPosition(adjustedPos);
    Instantiate(donkeyCannonObj, adjustedPos, t.rotation());
  }
}
