/*
 * Draws a local x for each piece that replaces the authored one, so the shift is measured from the
 * parent's origin.
 */
#include "stage/longPlatformRandomizer.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

using namespace sky;

namespace {
constexpr float kJiggle = 0.5f;
}

void longPlatformRandomizer::Start() {
  for (const Ref<GameObject>& piece : platforms) {
    if (!piece) continue;
    pos = piece->transform().localPosition();
    pos.x = Random::Range(-kJiggle, kJiggle);
    piece->transform().SetLocalPosition(pos);
  }
}
