/*
 * Replaces only the world x of each piece, so height and depth stay as placed; null entries are
 * skipped.
 */
#include "stage/PlatformShuffler.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

using namespace sky;

void PlatformShuffler::Start() {
  for (const Ref<GameObject>& piece : platforms) {
    if (!piece) continue;
    targetPosition = piece->transform().position();
    targetPosition.x = Random::Range(-range, range);
    piece->transform().SetPosition(targetPosition);
  }
}
