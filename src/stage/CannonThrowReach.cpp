/*
 * Declares the span above this object calm: height 40 gives 40 to 135.
 */
#include "stage/CannonThrowReach.h"

#include "platform/core/Transform.h"
#include "stage/stageMaker.h"

void CannonThrowReach::OnEnable() {
  if (!stageMaker::Instance) return;
  const float y = transform().position().y;
  stageMaker::Instance->KeepCalm(y, y + reach);
}
