/*
 * Makes one shark per point that is set, leaving the points themselves unmoved.
 */
#include "stage/sharkSpawn.h"

#include "platform/core/Transform.h"

using namespace sky;

void sharkSpawn::Start() {
  for (const Ref<GameObject>& point : sharkPoints)
    if (point) Instantiate(shark, point->transform().position(), point->transform().rotation());
}
