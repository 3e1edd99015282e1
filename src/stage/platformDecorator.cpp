/*
 * Activates one random child in Awake and switches none off; the zero check keeps the draw's range
 * from being empty.
 */
#include "stage/platformDecorator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

using namespace sky;

void platformDecorator::Awake() {
  const int count = transform().childCount();
  if (count == 0) return;
  transform().GetChild(Random::RangeExclusive(0, count))->gameObject().SetActive(true);
}
