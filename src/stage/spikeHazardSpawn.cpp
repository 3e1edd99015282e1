#include "stage/spikeHazardSpawn.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "stage/HazardDraw.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
constexpr float kSpawnAbove = 0.6f;  // a spike where the draw is above this
// A spike drops from its point onto the surface and rolls off at once: none comes down on or
// next to the character. The span it drops through, about the point.
constexpr float kClearHalfWidth = 5, kClearBelow = 12;
}  // namespace

void spikeHazardSpawn::Start() {
  for (const Ref<GameObject>& point : spawnPoints) {
    if (!(Random::value() > kSpawnAbove) || !point) continue;
    const Vec3 at = point->transform().position();
    if (HazardDraw::CharacterIn(gameObject().scene(), {at.x - kClearHalfWidth, at.y - kClearBelow}, {at.x + kClearHalfWidth, at.y + 1}))
      continue;
    Instantiate(spikeHazardObj, at, point->transform().rotation());
  }
}
